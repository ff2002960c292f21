#pragma once

#include "services/mini_db_store.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The mini database page: browse tables, run single statements, create tables through a form,
// empty, load and save the database. Results are maps {columns, rows, message, widths}; widths
// are the widest cell of each column in characters.
class MiniDbScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QStringList tableNames READ tableNames NOTIFY changed)
    Q_PROPERTY(QString selectedTable READ selectedTable NOTIFY changed)
    Q_PROPERTY(QStringList columnChips READ columnChips NOTIFY changed)
    Q_PROPERTY(QVariantMap preview READ preview NOTIFY changed)
    Q_PROPERTY(QVariantMap sqlResult READ sqlResult NOTIFY changed)
    Q_PROPERTY(QString sqlText READ sqlText WRITE setSqlText NOTIFY sqlTextChanged)
    Q_PROPERTY(QVariantList examples READ examples NOTIFY changed)
    Q_PROPERTY(QVariantList formColumns READ formColumns NOTIFY formChanged)
    Q_PROPERTY(QString formError READ formError NOTIFY formChanged)
    Q_PROPERTY(bool formBusy READ formBusy NOTIFY formChanged)
    Q_PROPERTY(int tabIndex READ tabIndex NOTIFY changed)

public:
    static constexpr const char *kDefaultSql = "SELECT name FROM sqlite_master WHERE type = 'table';";

    explicit MiniDbScreenModel(QObject *parent = nullptr);

    bool busy() const { return m_busy; }
    QString errorText() const { return m_error; }
    QStringList tableNames() const { return m_tables; }
    QString selectedTable() const { return m_selected; }
    QStringList columnChips() const;
    QVariantMap preview() const { return m_preview; }
    QVariantMap sqlResult() const { return m_sqlResult; }
    QString sqlText() const { return m_sqlText; }
    void setSqlText(const QString &text);
    QVariantList examples() const;
    QVariantList formColumns() const;
    QString formError() const { return m_formError; }
    bool formBusy() const { return m_formBusy; }
    int tabIndex() const { return m_tab; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void showTab(int index);
    Q_INVOKABLE void selectTable(const QString &name);
    Q_INVOKABLE void refreshPreview();
    Q_INVOKABLE void runSql();
    Q_INVOKABLE void clearDatabase();
    Q_INVOKABLE void resetForm();
    Q_INVOKABLE void addFormColumn();
    Q_INVOKABLE void removeFormColumn(int index);
    Q_INVOKABLE void setFormColumnName(int index, const QString &name);
    Q_INVOKABLE void setFormColumnType(int index, int type);
    Q_INVOKABLE void setFormColumnPrimaryKey(int index, bool on);
    Q_INVOKABLE void setFormColumnNotNull(int index, bool on);
    // True when the table was created; the page then closes the form.
    Q_INVOKABLE bool createFromForm(const QString &tableName);
    Q_INVOKABLE void importFile(const QUrl &file);
    // The path written, or an empty text after a failure (shown as a snack bar).
    Q_INVOKABLE QString exportTo(const QUrl &file);

    static QVariantMap resultMap(const MiniQueryResult &result);
    // The chosen path with ".db" appended unless it ends with ".db" or ".sqlite".
    static QString savePathFor(const QString &chosen);

Q_SIGNALS:
    void changed();
    void sqlTextChanged();
    void formChanged();

private:
    QString language() const;
    MiniDbMessages messages() const;
    void reloadTables(const QString &preferred = {});
    void readSelection(const QString &name);

    bool m_busy = true;
    QString m_error;
    QStringList m_tables;
    QString m_selected;
    QList<MiniColumnInfo> m_columns;
    QVariantMap m_preview;
    QVariantMap m_sqlResult;
    QString m_sqlText = QString::fromLatin1(kDefaultSql);
    QList<MiniColumnDraft> m_form;
    QString m_formError;
    bool m_formBusy = false;
    int m_tab = 0;
};
