#pragma once

#include "modules/diagramme/models/diagram_files.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <nlohmann/json.hpp>

#include <optional>

// The two dialogs between a free diagram editor and its saved files, awaited from C++:
//
//   auto opened = co_await showDiagramOpenDialog(page, label, DiagramKind::classDiagram);
//   if (!opened) -> close the editor; !opened->json -> new document titled opened->title;
//   else the document from opened->json, saved again under opened->id.
//   std::optional<QString> name = co_await promptDiagramName(page, currentTitle);
//
// Both open over the page's window; their messages are snack bars on the page under them.

struct DiagramOpenResult {
    std::optional<QString> id;
    std::optional<QString> title;
    std::optional<nlohmann::ordered_json> json;
};

// Nothing for "Abbrechen", or when the page is gone or not shown.
QCoro::Task<std::optional<DiagramOpenResult>> showDiagramOpenDialog(QPointer<QQuickItem> context, QString newTitle,
                                                                    DiagramKind kind);
// The typed name without surrounding white space; nothing for "Abbrechen", a tap outside or an
// empty name.
QCoro::Task<std::optional<QString>> promptDiagramName(QPointer<QQuickItem> context, QString initialTitle);

// The open dialog's list and decisions: read, open and delete the saved diagrams of one kind.
class DiagramOpenDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The kind by its enumerator name ("classDiagram").
    Q_PROPERTY(QString kind READ kindName WRITE setKindName NOTIFY changed)
    Q_PROPERTY(QString newTitle READ newTitle WRITE setNewTitle NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // An open or delete is running: the rows take no further taps.
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // {id, name, updatedText} per saved diagram, newest first.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)
    Q_PROPERTY(QVariantMap result READ result NOTIFY finished)
    // The page under the dialog: its snack bars are shown only while it is on display.
    Q_PROPERTY(QQuickItem *opener READ opener WRITE setOpener NOTIFY changed)

public:
    explicit DiagramOpenDialogModel(QObject *parent = nullptr);

    QString kindName() const { return DiagramKindX::name(m_kind); }
    void setKindName(const QString &name);
    QString newTitle() const { return m_newTitle; }
    void setNewTitle(const QString &title);
    QString title() const;
    bool loading() const { return m_loading; }
    bool busy() const { return m_busy; }
    QVariantList entries() const { return m_entries; }
    // {title} for a new diagram; {id, title, json: the document as JSON text} for an opened one.
    QVariantMap result() const { return m_result; }
    QQuickItem *opener() const { return m_opener; }
    void setOpener(QQuickItem *opener);

    // Reads the list again (the dialog does so when it opens).
    Q_INVOKABLE void reload();
    Q_INVOKABLE void createNew();
    Q_INVOKABLE void openEntry(const QString &id, const QString &name);
    // The confirmation question for deleting the entry.
    Q_INVOKABLE QString deleteQuestion(const QString &name) const;
    Q_INVOKABLE void deleteEntry(const QString &id);

Q_SIGNALS:
    void changed();
    // The dialog closes with result().
    void finished();

private:
    QCoro::Task<void> readList();
    QCoro::Task<void> openAndFinish(QString id, QString name);
    QCoro::Task<void> deleteAndReload(QString id);
    void toast(const LocalizedText &text) const;

    DiagramKind m_kind = DiagramKind::classDiagram;
    QString m_newTitle;
    bool m_loading = false;
    bool m_busy = false;
    int m_listRun = 0;
    QVariantList m_entries;
    QVariantMap m_result;
    QPointer<QQuickItem> m_opener;
};
