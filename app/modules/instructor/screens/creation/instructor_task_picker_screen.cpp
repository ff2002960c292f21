/*
 * Builds the picker's flat row list from generated exercises, quiz questions and catalogue
 * sections, and keeps the tasks chosen so far. Changes of filter, open state and selection end in
 * rebuild(), which empties m_rows and m_rowTasks, runs the three builders in a fixed order, gives
 * the rows their keys and emits changed. A tile carries its position in m_rowTasks, and
 * toggleTile() uses it to find the task again, so such a number holds only until the next rebuild.
 * In single-task mode a choice leaves at once through finished; otherwise tasks gather in
 * m_selected until takeOver().
 */
#include "modules/instructor/screens/creation/instructor_task_picker_screen.h"

#include "l10n/localized_text.h"
#include "l10n/quiz_label_localizations.h"
#include "modules/instructor/services/instructor_points.h"
#include "modules/instructor/services/instructor_topic_hub.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "providers/app_l10n.h"
#include "services/quiz_provider.h"

#include <QHash>

#include <map>

namespace {

QString lang()
{
    return AppL10n::instance()->language();
}

QString exercisesSuffix()
{
    return LocalizedText{QStringLiteral(" Übungen"), QStringLiteral(" exercises"), QStringLiteral(" ejercicios")}.in(lang());
}

QString programmingTitle()
{
    return LocalizedText{QStringLiteral("Programmierung / Schreibtischtest"), QStringLiteral("Programming / desk check"),
                         QStringLiteral("Programación / prueba de escritorio")}
        .in(lang());
}

QString courseTitle()
{
    return LocalizedText{QStringLiteral("Kursaufgaben"), QStringLiteral("Course tasks"), QStringLiteral("Tareas del curso")}
        .in(lang());
}

} // namespace

InstructorTaskPickerModel::InstructorTaskPickerModel(QObject *parent) : QObject(parent)
{
    connect(this, &InstructorTaskPickerModel::snackBar, this, &InstructorCreation::showSnackBar);
    // Both sources can fire before the component is complete; rebuild() then returns without doing
    // anything.
    connect(QuizProvider::instance(), &QuizProvider::changed, this, &InstructorTaskPickerModel::rebuild);
    connect(AppL10n::instance(), &AppL10n::changed, this, &InstructorTaskPickerModel::rebuild);
}

QString InstructorTaskPickerModel::t(const char *de, const char *en, const char *es) const
{
    return LocalizedText{QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(es)}.in(lang());
}

void InstructorTaskPickerModel::componentComplete()
{
    // Must be set before rebuild(), which otherwise returns at once. The initial selection is read
    // here rather than in a setter, when QML has assigned all properties.
    m_complete = true;
    m_selected = InstructorPoints::ensure(InstructorCreation::tasksFromVariant(m_initialSelection));
    rebuild();
}

void InstructorTaskPickerModel::setTeil1(bool on)
{
    m_filter.teil1 = on;
    rebuild();
}

// Switching a second part on also switches teil1 on, but switching it off leaves teil1 as it is.
// From all off, on and off again ends with teil1 alone on. The other two second-part setters work
// the same way.
void InstructorTaskPickerModel::setTeil2Fisi(bool on)
{
    m_filter.teil2Fisi = on;
    m_filter.teil1 = m_filter.teil1 || on;
    rebuild();
}

void InstructorTaskPickerModel::setTeil2Ae(bool on)
{
    m_filter.teil2Ae = on;
    m_filter.teil1 = m_filter.teil1 || on;
    rebuild();
}

void InstructorTaskPickerModel::setTeil2Fidp(bool on)
{
    m_filter.teil2Fidp = on;
    m_filter.teil1 = m_filter.teil1 || on;
    rebuild();
}

void InstructorTaskPickerModel::setQuery(const QString &query)
{
    // Setting the same text again must not reach the clear below, or it would fold up the sections
    // the user has opened. The open card and generator group are not reset by a search, so they
    // are open again once the text is emptied.
    if (query == m_filter.query)
        return;
    m_filter.query = query;
    // Nested sections start over in their initial state with every new search text.
    m_openNested.clear();
    rebuild();
}

QString InstructorTaskPickerModel::pageTitle() const
{
    return m_singleTask ? t("Aufgabe wählen", "Choose task", "Elegir tarea")
                        : t("Aufgaben wählen", "Select tasks", "Elegir tareas");
}

QString InstructorTaskPickerModel::takeOverLabel() const
{
    return t("Übernehmen", "Add", "Añadir") + QStringLiteral(" (") + QString::number(m_selected.size()) + u')';
}

QString InstructorTaskPickerModel::selectionHeader() const
{
    QString text = QString::number(m_selected.size()) + t(" Aufgaben", " tasks", " tareas");
    // The points text is fixed, not a sum over the selection; replaceSelected() spreads the points
    // anew with each change.
    if (!m_singleTask)
        text += QStringLiteral("  ·  ") + t("Punkte: 100 %", "Points: 100 %", "Puntos: 100 %");
    return text;
}

QVariantList InstructorTaskPickerModel::selection() const
{
    QVariantList out;
    for (int i = 0; i < m_selected.size(); ++i) {
        out.append(QVariantMap{{QStringLiteral("index"), i},
                               {QStringLiteral("label"), QString(QString::number(i + 1) + QStringLiteral(". ") + m_selected[i].title)},
                               {QStringLiteral("points"), QString(QString::number(m_selected[i].points) + QStringLiteral(" %"))}});
    }
    return out;
}

bool InstructorTaskPickerModel::isOn(const InstructorTaskRef &task) const
{
    // A task is identified by kind and id together, so the same id under two kinds means two
    // different tasks.
    return std::any_of(m_selected.cbegin(), m_selected.cend(),
                       [&](const InstructorTaskRef &s) { return s.kind == task.kind && s.id == task.id; });
}

bool InstructorTaskPickerModel::canAddMore()
{
    // A limit of zero or less means no limit. With a limit of 28, the 28th task is still accepted
    // and the 29th gets the message. The number in the texts is written out and equals
    // kKnowledgeCheckMaxTasks, so they have to change together.
    if (m_maxTasks <= 0 || m_selected.size() < m_maxTasks)
        return true;
    Q_EMIT snackBar(t("Höchstens 28 Aufgaben in einer Wissensabfrage.", "At most 28 tasks in one knowledge check.",
                      "Como máximo 28 tareas en una comprobación."));
    return false;
}

// Takes the complete new list, not just the difference, because adding or removing one task
// changes the points of the others as well.
void InstructorTaskPickerModel::replaceSelected(const QList<InstructorTaskRef> &tasks)
{
    m_selected = InstructorPoints::distribute(tasks);
    rebuild();
}

void InstructorTaskPickerModel::toggle(const InstructorTaskRef &task)
{
    if (m_singleTask) {
        Q_EMIT finished(InstructorCreation::tasksToVariant({task}));
        return;
    }
    // Works on a copy because task may refer to an element of m_selected (from removeSelected) or
    // of m_rowTasks (from toggleTile). replaceSelected() replaces the one and clears the other, so
    // task must not be read after that call.
    QList<InstructorTaskRef> next = m_selected;
    const auto found = std::find_if(next.begin(), next.end(), [&](const InstructorTaskRef &s) {
        return s.kind == task.kind && s.id == task.id;
    });
    // Removal comes before the limit check, so a full selection can still be reduced without a
    // message.
    if (found != next.end())
        next.erase(found);
    else if (!canAddMore())
        return;
    else
        next.append(task);
    replaceSelected(next);
}

void InstructorTaskPickerModel::toggleTile(int taskIndex)
{
    if (taskIndex >= 0 && taskIndex < m_rowTasks.size())
        toggle(m_rowTasks[taskIndex]);
}

void InstructorTaskPickerModel::removeSelected(int index)
{
    // Outside single-task mode toggle() finds this entry in the selection and therefore takes it
    // out.
    if (index >= 0 && index < m_selected.size())
        toggle(m_selected[index]);
}

void InstructorTaskPickerModel::addGenerated(const QString &kindName)
{
    const auto kind = instructorGeneratedKindFromName(kindName);
    // The name comes from a chip on the page: an unknown one is ignored, and so is a kind the
    // current filter does not allow.
    if (!kind || !m_filter.metaAllowed(instructorGeneratedMeta(*kind)))
        return;
    // Each call creates a task and appends it without looking for an equal one, so tapping a chip
    // twice adds two exercises where toggling a tile twice adds none.
    const InstructorTaskRef task = InstructorGeneratedTasks::create(*kind);
    if (m_singleTask) {
        Q_EMIT finished(InstructorCreation::tasksToVariant({task}));
        return;
    }
    if (!canAddMore())
        return;
    replaceSelected(m_selected + QList<InstructorTaskRef>{task});
}

void InstructorTaskPickerModel::takeCustom(const QVariant &task)
{
    const QList<InstructorTaskRef> tasks = InstructorCreation::tasksFromVariant(QVariantList{task});
    // A value that yields no task changes nothing and does not close the picker.
    if (tasks.isEmpty())
        return;
    if (m_singleTask) {
        Q_EMIT finished(InstructorCreation::tasksToVariant(tasks));
        return;
    }
    if (canAddMore())
        replaceSelected(m_selected + tasks);
}

void InstructorTaskPickerModel::takeOver()
{
    if (!m_selected.isEmpty())
        Q_EMIT finished(InstructorCreation::tasksToVariant(m_selected));
}

// The prefix decides which of two independent states changes: "gen/X" opens generator group X, any
// other key a section card. Each state holds one key at most, so opening a card closes the
// previous one of its sort, and tapping the open one closes it. During a search all cards show
// open, and a tap only takes effect visibly once the search ends.
void InstructorTaskPickerModel::toggleCard(const QString &key)
{
    if (key.startsWith(QLatin1String("gen/"))) {
        const QString group = key.mid(4);
        m_openGroup = m_openGroup == group ? std::nullopt : std::optional<QString>(group);
    } else {
        m_openSection = m_openSection == key ? std::nullopt : std::optional<QString>(key);
    }
    rebuild();
}

// The set holds the sections that differ from their initial state, not the open ones;
// sectionOpen() turns that into open or closed.
void InstructorTaskPickerModel::toggleSection(const QString &key)
{
    if (m_openNested.contains(key))
        m_openNested.remove(key);
    else
        m_openNested.insert(key);
    rebuild();
}

bool InstructorTaskPickerModel::cardOpen(const QString &key) const
{
    if (m_filter.searchActive())
        return true;
    if (key.startsWith(QLatin1String("gen/")))
        return m_openGroup == key.mid(4);
    return m_openSection == key;
}

bool InstructorTaskPickerModel::sectionOpen(const QString &key) const
{
    // Works as an exclusive or. Without a search, sections start closed and a key in the set means
    // open; with one, they start open and a key in the set means closed. This is why setQuery()
    // empties the set: a section opened before the search would otherwise show closed during it.
    return m_filter.searchActive() != m_openNested.contains(key);
}

void InstructorTaskPickerModel::addCard(const QString &key, const QString &title, int count, const QString &icon,
                                        const QString &accent)
{
    m_rows.append(QVariantMap{{QStringLiteral("type"), QStringLiteral("card")},
                              {QStringLiteral("key"), key},
                              {QStringLiteral("title"), title},
                              {QStringLiteral("subtitle"), QString(QString::number(count) + exercisesSuffix())},
                              {QStringLiteral("icon"), icon},
                              {QStringLiteral("accent"), accent},
                              {QStringLiteral("expanded"), cardOpen(key)}});
}

// The index counts tiles only, not rows: the first tile has 0 even if cards and headings stand
// above it. The task and its row must be appended together, or taskIndex would point to another
// task. The id goes in as the subtitle, from which rebuild() forms the row key.
int InstructorTaskPickerModel::addTile(const InstructorTaskRef &task, int depth)
{
    m_rowTasks.append(task);
    m_rows.append(QVariantMap{{QStringLiteral("type"), QStringLiteral("tile")},
                              {QStringLiteral("title"), task.title},
                              {QStringLiteral("subtitle"), task.id},
                              {QStringLiteral("depth"), depth},
                              {QStringLiteral("checked"), isOn(task)},
                              {QStringLiteral("taskIndex"), int(m_rowTasks.size()) - 1}});
    return int(m_rowTasks.size()) - 1;
}

void InstructorTaskPickerModel::buildGenerators()
{
    std::map<QString, QList<InstructorGeneratedMeta>> byGroup;
    QStringList groups;
    for (const InstructorGeneratedMeta &meta : instructorGeneratedCatalog()) {
        if (!m_filter.metaHit(meta))
            continue;
        // Has to be asked before the append below, since operator[] creates the entry and the
        // group would then never be listed.
        if (!byGroup.count(meta.group))
            groups.append(meta.group);
        byGroup[meta.group].append(meta);
    }
    // Without a hit the heading is left out too, not just the cards.
    if (groups.isEmpty())
        return;
    m_rows.append(QVariantMap{
        {QStringLiteral("type"), QStringLiteral("genHeading")},
        {QStringLiteral("title"), t("Generator-Übungen", "Generated exercises", "Ejercicios generados")},
        {QStringLiteral("hint"), t("Nach Thema tippen – z.\u202FB. Netzwerktechnik, IT-Systeme, Diagramme.",
                                   "Tap a topic – e.g. networking, IT systems, diagrams.",
                                   "Toca un tema – p. ej. redes, sistemas TI, diagramas.")}});
    for (const QString &group : InstructorPickerOrder::sortedGeneratorGroups(groups)) {
        const QString key = QStringLiteral("gen/") + group;
        const QString accent = InstructorPickerOrder::generatorGroupColor(group);
        addCard(key, group, int(byGroup[group].size()), InstructorPickerOrder::generatorGroupIcon(group), accent);
        if (!cardOpen(key))
            continue;
        QVariantList chips;
        // A chip carries the kind's name, which addGenerated() turns back into the kind. Chips are
        // not tiles and have no place in m_rowTasks.
        for (const InstructorGeneratedMeta &meta : byGroup[group])
            chips.append(QVariantMap{{QStringLiteral("title"), meta.title},
                                     {QStringLiteral("kind"), instructorGeneratedKindName(meta.kind)}});
        m_rows.append(QVariantMap{{QStringLiteral("type"), QStringLiteral("chips")},
                                  {QStringLiteral("accent"), accent},
                                  {QStringLiteral("chips"), chips}});
    }
}

void InstructorTaskPickerModel::buildQuiz()
{
    // exam part → category → subcategory → questions, each in catalogue order.
    std::map<QString, std::map<QString, std::map<QString, QList<QuestionPtr>>>> tree;
    std::map<QString, int> partCount;
    std::map<QString, int> categoryCount;
    int total = 0;
    for (const QuestionPtr &q : QuizProvider::instance()->questions()) {
        // Null entries are passed over. Counting takes place here for all hits, so closed cards
        // and sections show their full number as well.
        if (!q || !m_filter.questionHit(*q))
            continue;
        const QString part = InstructorPickerOrder::berufOf(*q);
        const QString sub = q->unterkategorie.value_or(QString()).trimmed();
        tree[part][q->kategorie][sub].append(q);
        ++partCount[part];
        // Counted per exam part, since the same category can occur under several parts.
        ++categoryCount[part + u'/' + q->kategorie];
        ++total;
    }
    if (total == 0)
        return;
    const QString language = lang();
    addCard(QStringLiteral("quiz"), QStringLiteral("Quiz"), total, QStringLiteral("quiz"), QStringLiteral("#0091FC"));
    if (!cardOpen(QStringLiteral("quiz")))
        return;
    QStringList parts;
    for (const auto &[part, _] : tree)
        parts.append(part);
    // The map yields the parts in plain string order; sortedBerufe() puts them in display order.
    for (const QString &part : InstructorPickerOrder::sortedBerufe(parts)) {
        // Keys use the stored names and only titles are translated, so an open section stays open
        // when the language changes. They also nest, as in "quiz/Alle/Netz", so a category opens
        // separately under each exam part.
        const QString partKey = QStringLiteral("quiz/") + part;
        const bool partOpen = sectionOpen(partKey);
        m_rows.append(QVariantMap{{QStringLiteral("type"), QStringLiteral("section")},
                                  {QStringLiteral("key"), partKey},
                                  {QStringLiteral("title"), QuizLabelLocalizations::quizExamLabel(language, part)},
                                  {QStringLiteral("count"), partCount[part]},
                                  {QStringLiteral("depth"), 0},
                                  {QStringLiteral("expanded"), partOpen}});
        if (!partOpen)
            continue;
        for (const auto &[category, subs] : tree[part]) {
            const QString categoryKey = partKey + u'/' + category;
            const bool categoryOpen = sectionOpen(categoryKey);
            m_rows.append(QVariantMap{{QStringLiteral("type"), QStringLiteral("section")},
                                      {QStringLiteral("key"), categoryKey},
                                      {QStringLiteral("title"), QuizLabelLocalizations::quizCategoryLabel(language, category)},
                                      {QStringLiteral("count"), categoryCount[part + u'/' + category]},
                                      {QStringLiteral("depth"), 1},
                                      {QStringLiteral("expanded"), categoryOpen}});
            if (!categoryOpen)
                continue;
            // The map sorts the empty name first, so questions without a subcategory come before
            // the first heading, at depth 2; those under a heading are at depth 3.
            for (const auto &[sub, questions] : subs) {
                if (!sub.isEmpty()) {
                    m_rows.append(QVariantMap{{QStringLiteral("type"), QStringLiteral("heading")},
                                              {QStringLiteral("title"), QuizLabelLocalizations::quizSubcategoryLabel(language, sub)},
                                              {QStringLiteral("depth"), 2}});
                }
                for (const QuestionPtr &q : questions)
                    addTile(InstructorTaskFactory::fromQuiz(*q), sub.isEmpty() ? 2 : 3);
            }
        }
    }
}

void InstructorTaskPickerModel::buildCatalogue()
{
    const QString prog = programmingTitle();
    const QString course = courseTitle();
    // The titles also serve to recognise sections: narrow() receives them, and the comparison with
    // prog below picks icon and colour. They are therefore read once and the same strings used
    // throughout.
    const auto sections = m_filter.narrow(InstructorTaskFactory::catalogSections(course, prog), prog, course);
    for (const InstructorPickerSection &section : sections) {
        // narrow() applies only the switches, so the search hits are counted here across all
        // groups before the card is added; a section without a hit gets no card.
        int count = 0;
        for (const InstructorPickerGroup &g : section.groups)
            count += int(std::count_if(g.tasks.cbegin(), g.tasks.cend(), [&](const auto &t) { return m_filter.hit(t); }));
        if (count == 0)
            continue;
        const QString key = QStringLiteral("sec/") + section.title;
        const bool isProg = section.title == prog;
        addCard(key, section.title, count, isProg ? QStringLiteral("code") : QStringLiteral("menu_book"),
                isProg ? QStringLiteral("#7B1FA2") : QStringLiteral("#00897B"));
        if (!cardOpen(key))
            continue;
        for (const InstructorPickerGroup &g : section.groups) {
            QList<InstructorTaskRef> hits;
            for (const InstructorTaskRef &t : g.tasks) {
                if (m_filter.hit(t))
                    hits.append(t);
            }
            if (hits.isEmpty())
                continue;
            // The prefix keeps group keys apart from those of cards ("sec/", "gen/", "quiz") and
            // quiz sections, which matters because nested keys share m_openNested.
            const QString groupKey = QStringLiteral("cat/") + g.title;
            const bool open = sectionOpen(groupKey);
            m_rows.append(QVariantMap{{QStringLiteral("type"), QStringLiteral("section")},
                                      {QStringLiteral("key"), groupKey},
                                      {QStringLiteral("title"), g.title},
                                      {QStringLiteral("count"), int(hits.size())},
                                      {QStringLiteral("depth"), 0},
                                      {QStringLiteral("expanded"), open}});
            if (!open)
                continue;
            for (const InstructorTaskRef &t : hits)
                addTile(t, 1);
        }
    }
}

void InstructorTaskPickerModel::rebuild()
{
    // QML assigns properties one by one during creation; without this guard, each setter would
    // build the whole list.
    if (!m_complete)
        return;
    m_rows.clear();
    m_rowTasks.clear();
    m_rows.append(QVariantMap{{QStringLiteral("type"), QStringLiteral("custom")},
                              {QStringLiteral("title"), t("Eigene Frage erstellen", "Create your own question",
                                                          "Crear una pregunta")},
                              {QStringLiteral("subtitle"), t("Eigene Fragen", "Your questions", "Preguntas propias")}});
    buildGenerators();
    buildQuiz();
    buildCatalogue();
    // A key per row that stays with it across rebuilds: the list then inserts and removes rows
    // where a section opens or closes, and the rows above keep their place on the screen.
    QHash<QString, int> seen;
    QString parent;  // the card or section a row belongs to
    // Rows are flat, so the parent is simply the last row that had a key of its own. A tile with
    // id q7 after section "quiz/Alle/Netz" gets "quiz/Alle/Netz/tile/q7". Subcategory headings
    // have no key and so do not become a parent. Rows before the first card have an empty parent,
    // and their key starts with a slash.
    for (QVariant &entry : m_rows) {
        QVariantMap row = entry.toMap();
        const QString type = row.value(QStringLiteral("type")).toString();
        const QString own = row.value(QStringLiteral("key")).toString();
        QString key;
        if (!own.isEmpty()) {
            parent = own;
            key = type + u'/' + own;
        } else if (type == u"tile") {
            key = parent + QStringLiteral("/tile/") + row.value(QStringLiteral("subtitle")).toString();
        } else {
            key = parent + u'/' + type + u'/' + row.value(QStringLiteral("title")).toString();
        }
        // The counter starts at 0, so the first row with a key keeps it unchanged and repeats get
        // "#1", "#2" and so on, which keeps keys apart when the same id stands twice under one
        // parent.
        const int n = seen[key]++;
        if (n > 0)
            key += u'#' + QString::number(n);
        row.insert(QStringLiteral("rowKey"), key);
        // toMap() returned a copy, so the row with its key has to be written back into the list.
        entry = row;
    }
    Q_EMIT changed();
}
