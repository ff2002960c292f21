#pragma once

#include "modules/diagramme/models/diagram_exercise_base.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

// A diagram document shown read-only in the editor of its kind, optionally with the
// differences to another diagram highlighted: the solution's missing elements in red, the
// student's extra or different ones in deep orange.
class DiagramSolutionViewer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The registered editor screen and the properties it starts with.
    struct View {
        QString screen;
        QVariantMap properties;
    };
    static const QString kRoute;
    static const QColor kMissingColor;
    static const QColor kExtraColor;

    using QObject::QObject;

    // None for a kind key the table does not know (keys are compared exactly). `document` is
    // the document's JSON text, handed to the editor as it is.
    static std::optional<View> pageForKind(const QString &document, const QString &kindKey,
                                           const std::optional<DiagramDiffHighlight> &diff = std::nullopt,
                                           bool forSolution = true, bool hostOwnsZoom = false);
    // Pushes the document as a page of its own; false without a navigator.
    static bool open(const QString &document, const QString &kindKey, const QString &title);

    // For QML: the document as JSON text or map, the difference as a map of the four id lists
    // (missingNodeIds, missingLinkIds, extraNodeIds, extraLinkIds) or nothing. {url, properties},
    // or an empty map for an unknown kind.
    Q_INVOKABLE static QVariantMap viewFor(const QVariant &document, const QString &kindKey,
                                           const QVariant &diff = {}, bool forSolution = true,
                                           bool hostOwnsZoom = false);
    Q_INVOKABLE static bool open(const QVariant &document, const QString &kindKey, const QString &title);

    // The JSON text of a document given as text or map; empty for anything else.
    static QString documentText(const QVariant &document);
    static QVariantMap toVariant(const std::optional<View> &view);
};
