#pragma once

#include "modules/diagramme/utils/diagram_geometry.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// The relational model: table cards with their columns, and foreign-key lines that name their
// tables by id and their columns by name. Plain mutable values; a deep copy is a JSON round trip.

struct RelColumn {
    QString name;
    QString type;
    bool isPrimaryKey = false;
    bool isForeignKey = false;
    // Whether the task names the column; otherwise the checker counts it by its marks only.
    bool nameStated = true;

    // "PK", "FK", "PK/FK" or empty.
    QString keyLabel() const;
    RelColumn copy() const { return *this; }

    nlohmann::ordered_json toJson() const;
    static RelColumn fromJson(const nlohmann::ordered_json &j);
};

struct RelTable {
    static constexpr double kWidth = 200, kHeaderHeight = 40, kRowHeight = 22;
    static constexpr double kMinHeight = 90, kMaxHeight = 420;

    QString id;
    QString name;
    QPointF position;
    QList<RelColumn> columns;

    RelTable() = default;
    // Without a column list the table gets the INTEGER primary key "id".
    RelTable(QString id, QString name, QPointF position, std::optional<QList<RelColumn>> columns = std::nullopt);

    QSizeF size() const;
    QRectF rect() const { return {position, size()}; }
    QPointF center() const { return rect().center(); }
    // Trimmed and case-blind; the first match, or -1.
    int columnIndexByName(const QString &name) const;
    // The centre of the column's row; the card centre for an unknown column.
    double columnCenterY(const QString &name) const;
    QPointF columnEdgeAnchor(const QString &name, DiagramNesw side) const;

    nlohmann::ordered_json toJson() const;
    static RelTable fromJson(const nlohmann::ordered_json &j);
};

struct RelForeignKey {
    QString id;
    QString fromTableId; // the referencing table
    QString toTableId;   // the referenced table
    QString fromColumn;
    QString toColumn;
    std::optional<DiagramNesw> fromSide;
    std::optional<DiagramNesw> toSide;

    // "FK" without columns, else "from → to" with "?" for an empty name.
    QString label() const;

    nlohmann::ordered_json toJson() const;
    static RelForeignKey fromJson(const nlohmann::ordered_json &j);
};

struct RelModelDocument {
    QString title = QStringLiteral("Relationales Datenbankmodell");
    QList<RelTable> tables;
    QList<RelForeignKey> foreignKeys;
    // In a solution: the task text it answers, whose own words a learner may use for its names
    // (DiagramNameReader); empty elsewhere.
    QString taskText = {};

    const RelTable *tableById(const QString &id) const;
    RelTable *tableById(const QString &id);

    nlohmann::ordered_json toJson() const;
    // Throws DiagramFormatError for a value of the wrong type; never returns half a document.
    static RelModelDocument fromJson(const nlohmann::ordered_json &j);
};

struct RelFkEndpoints {
    QPointF fromPoint;
    QPointF toPoint;
    DiagramNesw fromSide;
    DiagramNesw toSide;
};

// e when the point lies at or right of the card centre, else w.
DiagramNesw relFkFacingSide(const RelTable &table, QPointF point);
// Where the line of a foreign key from table `from` to table `to` meets the two cards. A line
// that ends at a column row always leaves through the left or right edge.
RelFkEndpoints relFkEndpoints(const RelTable &from, const RelTable &to, const RelForeignKey &fk);
