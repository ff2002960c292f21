#pragma once

#include "widgets/line_layer_item.h"

#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class ClassDiagramScreenModel;

// The relations of the screen's document, one of the two stacked passes (the lines beneath
// the boxes, or their end decorations above them), as scene-graph lines. It reads the model's
// editor, highlight set and colour, and follows its changed() signal; a change rebuilds only
// the relations whose drawing differs.
class ClassDiagramRelationLayer : public LineLayerItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ClassDiagramScreenModel *model READ model WRITE setModel NOTIFY settingsChanged)
    Q_PROPERTY(bool decorationsOnly MEMBER m_decorationsOnly NOTIFY settingsChanged)
    Q_PROPERTY(bool isDark MEMBER m_dark NOTIFY settingsChanged)
    Q_PROPERTY(QVariant rubberEnd MEMBER m_rubberEnd NOTIFY settingsChanged)

public:
    explicit ClassDiagramRelationLayer(QQuickItem *parent = nullptr);
    ClassDiagramScreenModel *model() const { return m_model; }
    void setModel(ClassDiagramScreenModel *model);

Q_SIGNALS:
    void settingsChanged();

private:
    void refresh();

    QPointer<ClassDiagramScreenModel> m_model;
    bool m_decorationsOnly = false;
    bool m_dark = false;
    QVariant m_rubberEnd;
};
