/*
 * Connects the database page to MiniDbStore: the page's calls run against the store, and what
 * comes back is copied into fields that the properties return. start opens the store and so comes
 * before the other database work. After a change reloadTables reads the table names, settles the
 * selection and lets readSelection fetch columns and preview. Those two helpers let exceptions
 * through; the public methods catch them and show the text as page error, form error or toast. The
 * form for a new table is separate state with its own signal and reaches the store only through
 * createFromForm.
 */
#include "mini_db_screen.h"

#include "providers/app_l10n.h"
#include "widgets/screen_support.h"

#include <QFile>
#include <QSaveFile>

namespace {

QString failureText(const std::exception &error)
{
    // The two own exception types carry their message as a QString, which is used directly. For
    // anything else what() is read as UTF-8.
    if (const auto *mini = dynamic_cast<const MiniDbException *>(&error))
        return mini->message();
    if (const auto *sql = dynamic_cast<const SqlRunException *>(&error))
        return sql->message();
    return QString::fromUtf8(error.what());
}

} // namespace

MiniDbScreenModel::MiniDbScreenModel(QObject *parent) : QObject(parent)
{
    resetForm();
}

QString MiniDbScreenModel::language() const
{
    return AppL10n::instance()->language();
}

MiniDbMessages MiniDbScreenModel::messages() const
{
    return MiniDbMessages::forLanguage(language());
}

QStringList MiniDbScreenModel::columnChips() const
{
    QStringList chips;
    // A column id of type INTEGER that is the primary key but not flagged NOT NULL becomes "id
    // INTEGER PK".
    for (const MiniColumnInfo &c : m_columns)
        chips << c.name + QLatin1Char(' ') + c.type + (c.primaryKey ? QStringLiteral(" PK") : QString())
                + (c.notNull ? QStringLiteral(" NOT NULL") : QString());
    return chips;
}

void MiniDbScreenModel::setSqlText(const QString &text)
{
    if (text == m_sqlText)
        return;
    m_sqlText = text;
    Q_EMIT sqlTextChanged();
}

QVariantList MiniDbScreenModel::examples() const
{
    // With no table selected the examples use a placeholder name. Otherwise they follow the
    // selection: with "kunde" selected the JOIN example ends in "b.kunde_id".
    const QString t = m_selected.isEmpty() ? QStringLiteral("tabelle") : m_selected;
    const QList<QPair<QString, QString>> list = {
        {"SELECT", "SELECT * FROM " + t + ";"},
        {"WHERE", "SELECT * FROM " + t + "\nWHERE name = 'Wert';"},
        {"ORDER / LIMIT", "SELECT * FROM " + t + "\nORDER BY name\nLIMIT 10;"},
        {"COUNT", "SELECT COUNT(*) FROM " + t + ";"},
        {"INSERT", "INSERT INTO " + t + " (name)\nVALUES ('Anna');"},
        {"UPDATE", "UPDATE " + t + "\nSET name = 'Alex'\nWHERE id = 1;"},
        {"DELETE", "DELETE FROM " + t + "\nWHERE id = 1;"},
        {"CREATE", "CREATE TABLE " + t + " (\n  id INTEGER PRIMARY KEY AUTOINCREMENT,\n  name TEXT NOT NULL\n);"},
        {"DROP", "DROP TABLE " + t + ";"},
        {"JOIN", "SELECT a.name, b.name\nFROM " + t + " AS a\nJOIN andere AS b ON a.id = b." + t + "_id;"},
    };
    QVariantList out;
    for (const auto &[label, sql] : list)
        out << QVariantMap{{"label", label}, {"sql", sql}};
    return out;
}

QVariantList MiniDbScreenModel::formColumns() const
{
    QVariantList out;
    for (const MiniColumnDraft &d : m_form)
        out << QVariantMap{{"name", d.name}, {"type", int(d.type)}, {"notNull", d.notNull}, {"primaryKey", d.primaryKey}};
    return out;
}

QVariantMap MiniDbScreenModel::resultMap(const MiniQueryResult &result)
{
    QVariantList rows;
    QVariantList widths;
    // Widths start at the length of the header and only grow. A cell counts for at most 60
    // characters, a header for its full length: under "name" (4), cells of 5 and 80 characters
    // give 60.
    for (const QString &c : result.columns)
        widths << int(c.size());
    for (const QStringList &row : result.rows) {
        rows << row;
        // Both limits are needed, since a row may hold more or fewer cells than there are headers.
        for (qsizetype i = 0; i < row.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i].toInt(), int(std::min<qsizetype>(row[i].size(), 60)));
    }
    return {{"columns", result.columns}, {"rows", rows}, {"message", result.message}, {"widths", widths}};
}

void MiniDbScreenModel::start()
{
    m_busy = true;
    m_error.clear();
    Q_EMIT changed();
    try {
        MiniDbStore::open();
        reloadTables();
    } catch (const std::exception &error) {
        // After a failure the page keeps the tables it had and shows the error. The exception ends
        // here, so busy, which is true from construction on, is switched off on both paths.
        m_error = failureText(error);
    }
    m_busy = false;
    Q_EMIT changed();
}

void MiniDbScreenModel::readSelection(const QString &name)
{
    m_selected = name;
    // An empty name means no selection: columns and preview are emptied without asking the store.
    m_columns = name.isEmpty() ? QList<MiniColumnInfo>() : MiniDbStore::columnsOf(name);
    m_preview = name.isEmpty() ? QVariantMap() : resultMap(MiniDbStore::selectAll(name));
}

void MiniDbScreenModel::reloadTables(const QString &preferred)
{
    const QStringList names = MiniDbStore::tableNames();
    QString selection;
    // The wanted table comes first, then the current selection, then the first table, and an empty
    // name if there is none. With tables a and b and b selected, dropping b leads to a. Names are
    // compared exactly, so a different case counts as not found and the next choice applies.
    if (!preferred.isEmpty() && names.contains(preferred))
        selection = preferred;
    else if (!m_selected.isEmpty() && names.contains(m_selected))
        selection = m_selected;
    else if (!names.isEmpty())
        selection = names.first();
    m_tables = names;
    readSelection(selection);
    Q_EMIT changed();
}

void MiniDbScreenModel::showTab(int index)
{
    const int last = m_tab;
    m_tab = index;
    // Statements run on another tab may have changed the tables, so coming back to the first tab
    // reads them again. Tapping the first tab while it is open does not. The tab changes even if
    // the reading fails.
    if (index == 0 && last != 0) {
        try {
            reloadTables();
        } catch (const std::exception &error) {
            ScreenSupport::toast(failureText(error));
        }
    }
    Q_EMIT changed();
}

void MiniDbScreenModel::selectTable(const QString &name)
{
    try {
        readSelection(name);
    } catch (const std::exception &error) {
        ScreenSupport::toast(failureText(error));
    }
    Q_EMIT changed();
}

void MiniDbScreenModel::refreshPreview()
{
    if (!m_selected.isEmpty())
        selectTable(m_selected);
}

void MiniDbScreenModel::runSql()
{
    m_error.clear();
    try {
        const MiniQueryResult result = MiniDbStore::run(m_sqlText, messages());
        // The table named in the statement becomes the selection if it exists afterwards, so an
        // INSERT shows its target in the preview. After a DROP the name is no longer found and
        // reloadTables picks another. Without a name the current selection is kept.
        const QString named = MiniDbStore::tableNamedIn(m_sqlText);
        m_sqlResult = resultMap(result);
        reloadTables(named.isEmpty() ? m_selected : named);
    } catch (const std::exception &error) {
        // An old result must not stand beside the new error; in turn, the error was emptied before
        // the statement ran.
        m_sqlResult.clear();
        m_error = failureText(error);
    }
    Q_EMIT changed();
}

void MiniDbScreenModel::clearDatabase()
{
    try {
        MiniDbStore::reset();
        // This and the lines below run only once the reset has succeeded. The selection is emptied
        // before reloadTables, which would otherwise try to keep the old table.
        setSqlText(QString::fromLatin1(kDefaultSql));
        m_sqlResult.clear();
        m_preview.clear();
        m_selected.clear();
        m_columns.clear();
        reloadTables();
    } catch (const std::exception &error) {
        ScreenSupport::toast(failureText(error));
    }
    Q_EMIT changed();
}

void MiniDbScreenModel::resetForm()
{
    // The constructor uses these two columns as well, so the form has content before the page
    // first opens it. The error and the busy flag go too, so nothing from an earlier attempt
    // remains.
    m_form = {{QStringLiteral("id"), MiniSqlType::integer, false, true}, {QStringLiteral("name"), MiniSqlType::text, true, false}};
    m_formError.clear();
    m_formBusy = false;
    Q_EMIT formChanged();
}

void MiniDbScreenModel::addFormColumn()
{
    // The new column has no name yet. createFromForm hands the columns over as they stand and
    // leaves judging them to the store.
    m_form.append({QString(), MiniSqlType::text, false, false});
    Q_EMIT formChanged();
}

void MiniDbScreenModel::removeFormColumn(int index)
{
    // The last column cannot be removed, so the form never becomes empty through this call. An
    // index outside the list is ignored.
    if (m_form.size() > 1 && index >= 0 && index < m_form.size()) {
        m_form.removeAt(index);
        Q_EMIT formChanged();
    }
}

void MiniDbScreenModel::setFormColumnName(int index, const QString &name)
{
    // The row's own input keeps the text; no redraw while typing.
    if (index >= 0 && index < m_form.size())
        m_form[index].name = name;
}

void MiniDbScreenModel::setFormColumnType(int index, int type)
{
    if (index >= 0 && index < m_form.size()) {
        // 0 and below give integer, 1 gives text, 2 and above give real. formColumns sends the
        // enum's own number back to the page, so this mapping and the order of MiniSqlType must
        // stay in step.
        m_form[index].type = type <= 0 ? MiniSqlType::integer : type == 1 ? MiniSqlType::text : MiniSqlType::real;
        Q_EMIT formChanged();
    }
}

void MiniDbScreenModel::setFormColumnPrimaryKey(int index, bool on)
{
    if (index >= 0 && index < m_form.size()) {
        m_form[index].primaryKey = on;
        // Choosing the primary key also switches NOT NULL on. Taking the key away again leaves NOT
        // NULL on until it is changed by hand.
        if (on)
            m_form[index].notNull = true;
        Q_EMIT formChanged();
    }
}

void MiniDbScreenModel::setFormColumnNotNull(int index, bool on)
{
    // While a column is the primary key its NOT NULL setting is fixed, and a change is dropped
    // without a signal.
    if (index >= 0 && index < m_form.size() && !m_form[index].primaryKey) {
        m_form[index].notNull = on;
        Q_EMIT formChanged();
    }
}

bool MiniDbScreenModel::createFromForm(const QString &tableName)
{
    m_formBusy = true;
    m_formError.clear();
    Q_EMIT formChanged();
    bool created = false;
    try {
        MiniDbStore::createTable(m_form, messages(), tableName);
        // Set before the reload on purpose of the return value: if only reading the tables fails,
        // the table exists all the same, so the result is true although formError has a text.
        created = true;
        // The trimmed name is looked up in the fresh list, so the new table is selected and the
        // first tab shows it. If it is not found, the earlier selection stays.
        reloadTables(tableName.trimmed());
        m_tab = 0;
        Q_EMIT changed();
    } catch (const std::exception &error) {
        m_formError = failureText(error);
    }
    m_formBusy = false;
    Q_EMIT formChanged();
    return created;
}

void MiniDbScreenModel::importFile(const QUrl &file)
{
    const QString lang = language();
    const LocalizedText notDb{"Keine gültige SQLite-Datei (.db).", "Not a valid SQLite file (.db).",
                              "No es un archivo SQLite válido (.db)."};
    try {
        QByteArray bytes;
        // A URL that is not a local file is passed on as text, since QFile can also open some
        // platform addresses, such as Android's content URLs.
        const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
        QFile in(path);
        if (!path.isEmpty() && in.open(QIODevice::ReadOnly))
            bytes = in.readAll();
        // A missing, unreadable or empty file all end here and get the same message as a file that
        // is no database.
        if (bytes.isEmpty())
            throw MiniDbException(notDb.in(lang));
        MiniDbStore::importBytes(bytes, notDb.in(lang));
        // From here on the import has succeeded, so a file the store rejects with an exception
        // leaves the statement, result and selection on the page as they were.
        setSqlText(QString::fromLatin1(kDefaultSql));
        m_sqlResult.clear();
        m_preview.clear();
        m_selected.clear();
        m_columns.clear();
        m_error.clear();
        reloadTables();
        ScreenSupport::toast(LocalizedText{"Datenbank geladen.", "Database loaded.", "Base de datos cargada."});
    } catch (const MiniDbException &error) {
        // This message is already a full sentence for the user and is shown without a prefix. The
        // handler has to stand before the one for std::exception, which would catch this type too.
        ScreenSupport::toast(error.message());
    } catch (const std::exception &error) {
        ScreenSupport::toast(LocalizedText{"Laden fehlgeschlagen: ", "Could not load: ", "No se pudo cargar: "}.in(lang)
                             + failureText(error));
    }
    Q_EMIT changed();
}

QString MiniDbScreenModel::savePathFor(const QString &chosen)
{
    // Only the comparison uses lower case; the path keeps its spelling. "Data.DB" stays as it is,
    // "notes.txt" becomes "notes.txt.db".
    const QString lower = chosen.toLower();
    if (lower.endsWith(QLatin1String(".db")) || lower.endsWith(QLatin1String(".sqlite")))
        return chosen;
    return chosen + QStringLiteral(".db");
}

QString MiniDbScreenModel::exportTo(const QUrl &file)
{
    const QString lang = language();
    try {
        // The bytes are fetched before the target is opened, so a failure in the store does not
        // touch the file.
        const QByteArray bytes = MiniDbStore::exportBytes();
        const QString path = savePathFor(file.isLocalFile() ? file.toLocalFile() : file.toString());
        QSaveFile out(path);
        // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
        // or short write leaves an existing file intact. The order of the three tests matters:
        // commit must run only after every byte was written.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            throw std::runtime_error(out.errorString().toStdString());
        ScreenSupport::toast(LocalizedText{"Datenbank gespeichert.", "Database saved.", "Base de datos guardada."});
        return path;
    } catch (const std::exception &error) {
        ScreenSupport::toast(LocalizedText{"Speichern fehlgeschlagen: ", "Could not save: ", "No se pudo guardar: "}.in(lang)
                             + failureText(error));
        return {};
    }
}
