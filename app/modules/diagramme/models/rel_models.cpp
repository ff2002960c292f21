/*
 * Turns the relational model into ordered JSON and back, and works out where a foreign-key line
 * meets its two table cards. Reading and writing nest alike: the document handles its tables and
 * keys, and a table its columns. For a line, relFkEndpoints() first settles a side for each end,
 * then a point on that side, which for a named column comes from the column's index and so from
 * the current list. Nothing is cached, so moving a table or changing its columns shows in the next
 * call.
 */
#include "modules/diagramme/models/rel_models.h"

#include "modules/diagramme/models/diagram_json_read.h"
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using namespace diagram_json;

namespace {

std::optional<DiagramNesw> side(const ordered_json &j, const char *key)
{
    // An absent side stays nullopt, which leaves the choice to attachSide() each time the line is
    // worked out.
    if (const std::optional<QString> name = optionalText(j, key))
        return diagramNeswFromName(*name);
    return std::nullopt;
}

DiagramNesw attachSide(const RelTable &table, std::optional<DiagramNesw> stored, QPointF toward, const QString &column)
{
    if (!stored)
        return relFkFacingSide(table, toward);
    // A column row can be reached only from the left or right, so a stored n or s gives way to the
    // facing side once a column is named. Without a column the stored side holds, n and s
    // included.
    if (!column.trimmed().isEmpty() && (*stored == DiagramNesw::n || *stored == DiagramNesw::s))
        return relFkFacingSide(table, toward);
    return *stored;
}

QPointF endPoint(const RelTable &table, const QString &column, DiagramNesw side)
{
    // The test is for a named column, not a found one: an unknown name still goes to the table,
    // which answers with the card's centre height.
    if (!column.trimmed().isEmpty())
        return table.columnEdgeAnchor(column, side);
    return diagramNeswPort(table.rect(), side, 0.5);
}

} // namespace

// --- Columns ---------------------------------------------------------------------------------

QString RelColumn::keyLabel() const
{
    if (isPrimaryKey && isForeignKey)
        return QStringLiteral("PK/FK");
    if (isPrimaryKey)
        return QStringLiteral("PK");
    return isForeignKey ? QStringLiteral("FK") : QString();
}

ordered_json RelColumn::toJson() const
{
    ordered_json j = ordered_json::object();
    j["name"] = name;
    j["type"] = type;
    j["isPrimaryKey"] = isPrimaryKey;
    j["isForeignKey"] = isForeignKey;
    // Written only when false; fromJson() reads a missing key as true, so the round trip keeps
    // both values.
    if (!nameStated)
        j["nameStated"] = false;
    return j;
}

RelColumn RelColumn::fromJson(const ordered_json &j)
{
    RelColumn c;
    c.name = text(j, "name", QStringLiteral("col"));
    c.type = text(j, "type", QStringLiteral("INTEGER"));
    c.isPrimaryKey = boolean(j, "isPrimaryKey");
    c.isForeignKey = boolean(j, "isForeignKey");
    c.nameStated = !j.contains("nameStated") || boolean(j, "nameStated");
    return c;
}

// --- Tables ----------------------------------------------------------------------------------

RelTable::RelTable(QString id, QString name, QPointF position, std::optional<QList<RelColumn>> columns)
    : id(std::move(id)), name(std::move(name)), position(position)
{
    // An empty list that is passed in stays empty; only nullopt brings the "id" column. So a table
    // read by fromJson() with no columns does not gain one.
    if (columns)
        this->columns = *columns;
    else
        this->columns = {RelColumn{QStringLiteral("id"), QStringLiteral("INTEGER"), true, false}};
}

QSizeF RelTable::size() const
{
    // Two columns need 40 + 2 * 22 = 84 and get the minimum 90, three get 106, and eighteen would
    // need 436 but stop at 420.
    return {kWidth, qBound(kMinHeight, kHeaderHeight + kRowHeight * double(columns.size()), kMaxHeight)};
}

int RelTable::columnIndexByName(const QString &name) const
{
    const QString key = name.trimmed().toLower();
    // A blank name means no column, so it must not match a column whose own name is blank.
    if (key.isEmpty())
        return -1;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns[i].name.trimmed().toLower() == key)
            return static_cast<int>(i);
    }
    return -1;
}

double RelTable::columnCenterY(const QString &name) const
{
    const int i = columnIndexByName(name);
    if (i < 0)
        return center().y();
    // The added half puts the point mid-row: the first column lies 40 + 11 = 51 below the card's
    // top, the second 73.
    return position.y() + kHeaderHeight + (i + 0.5) * kRowHeight;
}

QPointF RelTable::columnEdgeAnchor(const QString &name, DiagramNesw side) const
{
    const QRectF r = rect();
    switch (side) {
    case DiagramNesw::n:
        return {r.center().x(), r.top()};
    case DiagramNesw::s:
        return {r.center().x(), r.bottom()};
    case DiagramNesw::e:
        return {r.right(), columnCenterY(name)};
    case DiagramNesw::w:
        break;
    }
    // The w case breaks out to here, so the function also returns a point after the switch. Only e
    // and w depend on the column name.
    return {r.left(), columnCenterY(name)};
}

ordered_json RelTable::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = id;
    j["name"] = name;
    j["position"] = offsetToJson(position);
    j["columns"] = list(columns);
    return j;
}

RelTable RelTable::fromJson(const ordered_json &j)
{
    const QString id = requiredText(j, "id");
    const QString name = text(j, "name", QStringLiteral("Tabelle"));
    const QPointF position = diagram_json::offset(j, "position");
    return RelTable(id, name, position, objects<RelColumn>(j, "columns"));
}

// --- Foreign keys and the document -----------------------------------------------------------

QString RelForeignKey::label() const
{
    if (fromColumn.isEmpty() && toColumn.isEmpty())
        return QStringLiteral("FK");
    const auto shown = [](const QString &c) { return c.isEmpty() ? QStringLiteral("?") : c; };
    return shown(fromColumn) + QStringLiteral(" → ") + shown(toColumn);
}

ordered_json RelForeignKey::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = id;
    j["fromTableId"] = fromTableId;
    j["toTableId"] = toTableId;
    j["fromColumn"] = fromColumn;
    j["toColumn"] = toColumn;
    // Sides are written only when set, so a key whose sides follow the tables' positions still
    // does so after loading.
    if (fromSide)
        j["fromSide"] = diagramNeswName(*fromSide);
    if (toSide)
        j["toSide"] = diagramNeswName(*toSide);
    return j;
}

RelForeignKey RelForeignKey::fromJson(const ordered_json &j)
{
    RelForeignKey fk;
    // The table ids are taken as read and not matched against the document's tables, so a lookup
    // by them can give nullptr.
    fk.id = requiredText(j, "id");
    fk.fromTableId = requiredText(j, "fromTableId");
    fk.toTableId = requiredText(j, "toTableId");
    fk.fromColumn = text(j, "fromColumn");
    fk.toColumn = text(j, "toColumn");
    fk.fromSide = side(j, "fromSide");
    fk.toSide = side(j, "toSide");
    return fk;
}

const RelTable *RelModelDocument::tableById(const QString &id) const
{
    for (const RelTable &t : tables) {
        if (t.id == id)
            return &t;
    }
    // The pointer given for a match points into the list and holds only until the list is changed.
    return nullptr;
}

RelTable *RelModelDocument::tableById(const QString &id)
{
    // Through the writing accessors, so a copy sharing the list is not changed with it.
    for (RelTable &t : tables)
        if (t.id == id)
            return &t;
    return nullptr;
}

ordered_json RelModelDocument::toJson() const
{
    ordered_json j = ordered_json::object();
    j["title"] = title;
    j["tables"] = list(tables);
    j["foreignKeys"] = list(foreignKeys);
    if (!taskText.isEmpty())
        j["taskText"] = taskText;
    return j;
}

RelModelDocument RelModelDocument::fromJson(const ordered_json &j)
{
    if (!j.is_object())
        throw DiagramFormatError("a relational model must be a JSON object");
    RelModelDocument doc;
    doc.title = text(j, "title", QStringLiteral("Relationales Datenbankmodell"));
    doc.tables = objects<RelTable>(j, "tables");
    doc.foreignKeys = objects<RelForeignKey>(j, "foreignKeys");
    doc.taskText = diagram_json::taskText(j);
    return doc;
}

// --- Line ends -------------------------------------------------------------------------------

DiagramNesw relFkFacingSide(const RelTable &table, QPointF point)
{
    // A tie goes to e. Two cards stacked with equal centre x therefore both get e, and their line
    // leaves and arrives on the right.
    return point.x() >= table.center().x() ? DiagramNesw::e : DiagramNesw::w;
}

RelFkEndpoints relFkEndpoints(const RelTable &from, const RelTable &to, const RelForeignKey &fk)
{
    // Each side is chosen by the other card's centre, not its end point, so neither choice depends
    // on the other.
    const DiagramNesw fromSide = attachSide(from, fk.fromSide, to.center(), fk.fromColumn);
    const DiagramNesw toSide = attachSide(to, fk.toSide, from.center(), fk.toColumn);
    RelFkEndpoints ends{endPoint(from, fk.fromColumn, fromSide), endPoint(to, fk.toColumn, toSide), fromSide, toSide};
    // Facing sides where one end has no row of its own (its column not drawn yet): that end
    // takes the other's height where it meets the card's rows, so the line runs straight.
    const bool facing = (fromSide == DiagramNesw::e && toSide == DiagramNesw::w && ends.fromPoint.x() <= ends.toPoint.x())
                        || (fromSide == DiagramNesw::w && toSide == DiagramNesw::e && ends.fromPoint.x() >= ends.toPoint.x());
    const auto rows = [](const RelTable &t) {
        const QRectF r = t.rect();
        return std::pair{r.top() + RelTable::kHeaderHeight, r.bottom()};
    };
    const auto level = [&rows](const RelTable &free, QPointF &freeEnd, QPointF other) {
        const auto [top, bottom] = rows(free);
        // Strictly between header and bottom edge; at any other height the end stays where
        // endPoint() put it.
        if (other.y() > top && other.y() < bottom)
            freeEnd.setY(other.y());
    };
    const bool fromRow = from.columnIndexByName(fk.fromColumn) >= 0, toRow = to.columnIndexByName(fk.toColumn) >= 0;
    // With a row at both ends each must stay on its own, and with none there is no row to align
    // to. Example: a three-column card at (0, 0) whose named column is unknown ends at y 53; if
    // the other card at (300, 0) ends at its first row, y 51, the free end moves to 51, which lies
    // between 40 and 106. With that card at x 100 the edges overlap, 200 against 100, and nothing
    // moves.
    if (facing && fromRow != toRow) {
        if (toRow)
            level(from, ends.fromPoint, ends.toPoint);
        else
            level(to, ends.toPoint, ends.fromPoint);
    }
    return ends;
}
