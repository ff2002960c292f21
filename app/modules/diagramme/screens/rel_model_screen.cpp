#include "modules/diagramme/screens/rel_model_screen.h"

#include "modules/diagramme/models/rel_check.h"
#include "modules/diagramme/models/rel_exercise.h"
#include "modules/diagramme/services/rel_fk_painter.h"
#include "modules/diagramme/services/rel_model_pdf.h"
#include "modules/diagramme/widgets/diagram_board_items.h"
#include "l10n/app_localizations.h"
#include "providers/app_l10n.h"
#include <nlohmann/json.hpp>

namespace {

constexpr DiagramNesw kSides[] = {DiagramNesw::n, DiagramNesw::e, DiagramNesw::s, DiagramNesw::w};

QString lang()
{
    return AppL10n::instance()->language();
}

std::optional<QString> given(const QString &id)
{
    return id.isEmpty() ? std::nullopt : std::optional(id);
}

QStringList sorted(const QSet<QString> &ids)
{
    QStringList out(ids.begin(), ids.end());
    out.sort();
    return out;
}

QVariantMap linkRequest(const RelModelEditor::PendingLink &link)
{
    return {{QStringLiteral("fromId"), link.fromTableId}, {QStringLiteral("toId"), link.toTableId}};
}

LocalizedText differentTables()
{
    return {QStringLiteral("FK muss zwei verschiedene Tabellen verbinden."),
            QStringLiteral("FK must connect two different tables."),
            QStringLiteral("La FK debe conectar dos tablas distintas.")};
}

} // namespace

RelModelScreenModel::RelModelScreenModel(QObject *parent)
    : DiagramEditorScreenModelOf(DiagramKind::rel, DiagramPracticeKind::rel, parent),
      m_tableModel(elementList({QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("x"),
                                QStringLiteral("y"), QStringLiteral("w"), QStringLiteral("h"),
                                QStringLiteral("selected"), QStringLiteral("highlighted"),
                                QStringLiteral("rows"), QStringLiteral("shown")})),
      m_portModel(elementList({QStringLiteral("id"), QStringLiteral("tableId"), QStringLiteral("side"),
                               QStringLiteral("x"), QStringLiteral("y")})),
      m_endModel(elementList(
     {QStringLiteral("id"), QStringLiteral("fromEnd"), QStringLiteral("x"), QStringLiteral("y")})),
      m_markerModel(elementList({QStringLiteral("id"), QStringLiteral("x"), QStringLiteral("y")}))
{
}

LocalizedText RelModelScreenModel::wrongShapeText() const
{
    return {QStringLiteral("Es ist kein Datenbankmodell."), QStringLiteral("it is not a database model."),
            QStringLiteral("no es un modelo de base de datos.")};
}

DiagramExerciseSpec RelModelScreenModel::generateExercise(SeededRandom &random, const QSet<QString> &recentTitles,
                                                          bool forExam)
{
    const auto title = examScenarioTitle(forExam);
    return RelModelExerciseGenerator::generate(random, givenDifficulty(), forExam ? QSet<QString>() : recentTitles,
                                               title);
}

void RelModelScreenModel::takeExercise(const DiagramExerciseSpec &spec)
{
    m_editor.setDocument(RelModelDocument::fromJson(spec.startJson));
    m_solution = RelModelDocument::fromJson(spec.expectedJson);
    m_pendingLink.reset();
}

DiagramExerciseCheckResult RelModelScreenModel::checkAgainstSolution() const
{
    return RelModelExerciseChecker::check(*m_solution, m_editor.document());
}

QString RelModelScreenModel::examPayload() const
{
    return RelModelExerciseChecker::instructorPayload(*m_solution, m_editor.document());
}

DiagramPdfExporter::ContentPainter RelModelScreenModel::pdfContent() const
{
    return buildRelModelListingPdf(m_editor.document(), lang());
}

QStringList RelModelScreenModel::missingTableIds() const
{
    if (!m_solution)
        return {};
    return sorted(RelModelExerciseChecker::diffHighlight(*m_solution, m_editor.document()).missingNodeIds);
}

QStringList RelModelScreenModel::missingFkIds() const
{
    if (!m_solution)
        return {};
    return sorted(RelModelExerciseChecker::diffHighlight(*m_solution, m_editor.document()).missingLinkIds);
}

QStringList RelModelScreenModel::missingColumnIds() const
{
    if (!m_solution)
        return {};
    return sorted(RelModelExerciseChecker::columnsToMark(*m_solution, m_editor.document()));
}

QString RelModelScreenModel::dragSourceSide() const
{
    return m_editor.dragSource() ? diagramNeswName(m_editor.dragSource()->side) : QString();
}

QString RelModelScreenModel::rewiringEnd() const
{
    if (!m_editor.rewireFromEnd())
        return {};
    return *m_editor.rewireFromEnd() ? QStringLiteral("from") : QStringLiteral("to");
}

QVariantMap RelModelScreenModel::tableRow(const RelTable &t) const
{
    const QRectF r = t.rect();
    QVariantList rows;
    for (qsizetype i = 0; i < t.columns.size(); ++i) {
        const RelColumn &c = t.columns[i];
        rows.append(QVariantMap{{QStringLiteral("key"), c.keyLabel()},
                                {QStringLiteral("name"), c.name},
                                {QStringLiteral("type"), c.type},
                                {QStringLiteral("highlighted"),
                                 m_highlightColumnIds.contains(t.id + QLatin1Char('#') + QString::number(i))}});
    }
    const bool selected = !viewOnly() && (t.id == selectedTableId() || t.id == dragSourceId());
    return {{QStringLiteral("id"), t.id},
            {QStringLiteral("name"), t.name},
            {QStringLiteral("x"), r.x()},
            {QStringLiteral("y"), r.y()},
            {QStringLiteral("w"), r.width()},
            {QStringLiteral("h"), r.height()},
            {QStringLiteral("selected"), selected},
            {QStringLiteral("highlighted"), highlightsNode(t.id)},
            {QStringLiteral("rows"), rows},
            // The selected card stays: a drag past the edge keeps its grab.
            {QStringLiteral("shown"), selected || shows(r)}};
}

QVariantList RelModelScreenModel::tables() const
{
    return listOf(m_editor.document().tables, [this](const auto &t) { return tableRow(t); });
}

void RelModelScreenModel::refreshElements()
{
    m_tableModel->setRows(rowsOf(m_editor.document().tables, [this](const auto &t) { return tableRow(t); }));
    syncHandles();
}

void RelModelScreenModel::syncHandles()
{
    QList<QVariantMap> ports, ends, markers;
    const RelModelDocument &doc = m_editor.document();
    if (!viewOnly()) {
        const QStringList owners = portOwners(selectedTableId(), dragSourceId());
        // In board order, so the dots stack as the cards do.
        for (const RelTable &t : doc.tables) {
            if (!m_editor.rewireFromEnd() && !owners.contains(t.id))
                continue;
            for (DiagramNesw s : kSides) {
                const QPointF p = diagramNeswPort(t.rect(), s);
                const QString id = t.id + u'_' + diagramNeswName(s);
                if (owners.contains(t.id))
                    ports.append(QVariantMap{{QStringLiteral("id"), id},
                                             {QStringLiteral("tableId"), t.id},
                                             {QStringLiteral("side"), diagramNeswName(s)},
                                             {QStringLiteral("x"), p.x()},
                                             {QStringLiteral("y"), p.y()}});
                if (m_editor.rewireFromEnd())
                    markers.append(
                        QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("x"), p.x()}, {QStringLiteral("y"), p.y()}});
            }
        }
        for (const RelForeignKey &fk : doc.foreignKeys) {
            if (fk.id != selectedFkId())
                continue;
            const RelTable *from = doc.tableById(fk.fromTableId);
            const RelTable *to = doc.tableById(fk.toTableId);
            if (from && to) {
                const RelFkEndpoints e = relFkEndpoints(*from, *to, fk);
                ends.append(QVariantMap{{QStringLiteral("id"), QStringLiteral("from")},
                                        {QStringLiteral("fromEnd"), true},
                                        {QStringLiteral("x"), e.fromPoint.x()},
                                        {QStringLiteral("y"), e.fromPoint.y()}});
                ends.append(QVariantMap{{QStringLiteral("id"), QStringLiteral("to")},
                                        {QStringLiteral("fromEnd"), false},
                                        {QStringLiteral("x"), e.toPoint.x()},
                                        {QStringLiteral("y"), e.toPoint.y()}});
            }
            break;
        }
    }
    m_portModel->setRows(ports);
    m_endModel->setRows(ends);
    m_markerModel->setRows(markers);
}

void RelModelScreenModel::addTable(const QVariant &at)
{
    const QString word = chooseText(lang(), {QStringLiteral("Tabelle"), QStringLiteral("Table"), QStringLiteral("Tabla")});
    const auto add = [&](std::optional<QPointF> point) { return m_editor.addTable(word, point); };
    if (!addAtDrop(at, add, [&](const QString &id, QPointF delta) { m_editor.moveTable(id, delta); }).isEmpty())
        noteElementAdded();
    documentChanged();
}

void RelModelScreenModel::selectTable(const QString &id, bool clearConnect)
{
    m_editor.selectTable(id, clearConnect);
    documentChanged();
}

void RelModelScreenModel::beginDrag()
{
    m_editor.remember();
    Q_EMIT historyChanged();
}

void RelModelScreenModel::moveTable(const QString &id, QPointF delta)
{
    noteDragStep();
    m_editor.moveTable(id, delta);
    if (const RelTable *t = m_editor.document().tableById(id))
        m_tableModel->updateRow(tableRow(*t));
    syncHandles();
    Q_EMIT drawingChanged();
}

QVariantMap RelModelScreenModel::tableForDialog(const QString &id) const
{
    const RelTable *t = m_editor.document().tableById(id);
    if (!t)
        return {};
    QVariantList columns;
    for (const RelColumn &c : t->columns)
        columns.append(QVariantMap{{QStringLiteral("name"), c.name},
                                   {QStringLiteral("type"), c.type},
                                   {QStringLiteral("shownType"), RelModelEditor::shownColumnType(c.type)},
                                   {QStringLiteral("isPrimaryKey"), c.isPrimaryKey},
                                   {QStringLiteral("isForeignKey"), c.isForeignKey}});
    return {{QStringLiteral("name"), t->name}, {QStringLiteral("columns"), columns}};
}

QVariantList RelModelScreenModel::addDialogColumn(const QVariantList &columns) const
{
    QList<RelColumn> list(columns.size());
    RelModelEditor::addDialogColumn(list);
    QVariantList out = columns;
    const RelColumn &c = list.last();
    out.append(QVariantMap{{QStringLiteral("name"), c.name},
                           {QStringLiteral("type"), c.type},
                           {QStringLiteral("shownType"), c.type},
                           {QStringLiteral("isPrimaryKey"), false},
                           {QStringLiteral("isForeignKey"), false}});
    return out;
}

void RelModelScreenModel::applyTableDialog(const QString &id, const QString &name, const QVariantList &columns)
{
    QList<RelColumn> list;
    for (const QVariant &v : columns) {
        const QVariantMap m = v.toMap();
        list.append(RelColumn{m.value(QStringLiteral("name")).toString().trimmed(),
                              m.value(QStringLiteral("type")).toString(),
                              m.value(QStringLiteral("isPrimaryKey")).toBool(),
                              m.value(QStringLiteral("isForeignKey")).toBool()});
    }
    m_editor.applyTableDialog(id, name, list);
    documentChanged();
}

QVariantMap RelModelScreenModel::foreignKeyDialog(const QString &existingId, const QString &fromId,
                                                  const QString &toId) const
{
    const auto &keys = m_editor.document().foreignKeys;
    // A key deleted meanwhile opens nothing.
    if (!existingId.isEmpty()
        && std::none_of(keys.begin(), keys.end(), [&](const RelForeignKey &fk) { return fk.id == existingId; }))
        return {};
    const auto preset = m_editor.fkDialogPreset(given(existingId), given(fromId), given(toId));
    if (!preset) {
        toast({QStringLiteral("Mindestens zwei Tabellen nötig."), QStringLiteral("At least two tables are required."),
               QStringLiteral("Se necesitan al menos dos tablas.")});
        return {};
    }
    QVariantList tables;
    for (const RelTable &t : m_editor.document().tables)
        tables.append(QVariantMap{{QStringLiteral("id"), t.id}, {QStringLiteral("name"), t.name}});
    return {{QStringLiteral("existingId"), existingId},   {QStringLiteral("fromId"), preset->fromTableId},
            {QStringLiteral("toId"), preset->toTableId},   {QStringLiteral("fromColumn"), preset->fromColumn},
            {QStringLiteral("toColumn"), preset->toColumn}, {QStringLiteral("tables"), tables}};
}

bool RelModelScreenModel::applyForeignKeyDialog(const QString &existingId, const QString &fromId, const QString &toId,
                                                const QString &fromColumn, const QString &toColumn)
{
    const auto result = m_editor.applyFkDialog(given(existingId), {fromId, toId, fromColumn, toColumn});
    if (result == RelModelEditor::FkApply::sameTable)
        toast(differentTables());
    documentChanged();
    return result == RelModelEditor::FkApply::applied;
}

void RelModelScreenModel::selectFk(const QString &id, bool clearConnect)
{
    m_editor.selectFk(id, clearConnect);
    documentChanged();
}

void RelModelScreenModel::reverseSelectedFk()
{
    m_editor.reverseSelectedFk();
    documentChanged();
}

void RelModelScreenModel::beginPortDrag(const QString &tableId, const QString &side, double)
{
    if (const auto s = diagramNeswFromName(side))
        m_editor.startPortDrag(tableId, *s);
}

void RelModelScreenModel::followDrag(QPointF point)
{
    m_editor.updatePortDrag(point);
}

QVariantMap RelModelScreenModel::dropPortDrag(QPointF point)
{
    const auto source = m_editor.dragSource();
    const auto target = source ? m_editor.nearestPortAt(point, source->tableId, source->side) : std::nullopt;
    m_pendingLink = m_editor.endPortDrag(point);
    if (m_pendingLink)
        return linkRequest(*m_pendingLink);
    // Released on nothing the drag is let go; on its own table it is refused, and says so.
    if (target && target->tableId == source->tableId && !m_editor.viewOnly())
        toast(differentTables());
    return {};
}

void RelModelScreenModel::finishLink()
{
    if (!m_pendingLink)
        return;
    const auto link = *m_pendingLink;
    m_pendingLink.reset();
    m_editor.finishLink(link);
    documentChanged();
}

void RelModelScreenModel::startRewire(bool fromEnd)
{
    m_editor.startRewire(fromEnd);
    documentChanged();
}

QVariantMap RelModelScreenModel::endRewire(QPointF point)
{
    m_pendingLink = m_editor.rewireAsNewLink(point);
    if (!m_pendingLink)
        m_editor.endRewire(point);
    documentChanged();
    return m_pendingLink ? linkRequest(*m_pendingLink) : QVariantMap();
}

QList<QRectF> RelModelScreenModel::lineRects() const
{
    QList<QRectF> rects = relFkLabelRects(m_editor.document(), &m_keyDrawing.labels, &m_keyLines).values();
    for (const QList<QPointF> &line : m_keyLines.lines(m_editor.document()))
        rects.append(routeBox(line));
    return rects;
}

QString RelModelScreenModel::hitFk(QPointF point) const
{
    return m_editor.hitFk(point, m_keyLines.lines(m_editor.document())).value_or(QString());
}

void RelFkLayer::refresh()
{
    const auto *screen = qobject_cast<RelModelScreenModel *>(model());
    if (!screen) {
        setLines({});
        return;
    }
    const RelModelEditor &editor = screen->editor();
    RelFkPaintOptions options;
    options.dark = dark();
    options.highlightFkIds = screen->highlightedLinks();
    options.highlightColor = screen->highlightColorOrDefault();
    if (!editor.viewOnly()) {
        options.selectedFkId = editor.selectedFkId();
        options.rubberStart = editor.rubberFrom();
        options.rubberEnd = editor.dragPoint();
    }
    options.cache = screen->keyDrawing();
    options.lines = screen->keyLines();
    options.shows = screen->showsTest();
    options.moving = screen->moving();
    setLines(relFkLines(editor.document(), options));
}
