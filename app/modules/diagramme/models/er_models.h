#pragma once

#include "modules/diagramme/utils/diagram_geometry.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// The ER document in Chen notation: entity boxes with their attribute ovals, and relationship
// diamonds joining two entities by id. Plain mutable values; a deep copy is a JSON round trip.

enum class ErCardinality { one, many };

QString erCardinalityName(ErCardinality c); // "one", "many"

namespace ErCardinalityX {
// "1 zu 1", "1 zu n", "n zu 1", "n zu m".
QString zu(ErCardinality from, ErCardinality to);
} // namespace ErCardinalityX

struct ErAttribute {
    static constexpr double kHeight = 36;

    QString name;
    bool isPrimaryKey = false;
    QPointF offset; // top-left of the oval, relative to the entity's position
    // Whether the task names the attribute; otherwise the checker counts it by its key mark only.
    bool nameStated = true;

    bool operator==(const ErAttribute &) const = default;
    QSizeF size() const;
    // Placed with the keys: a primary key, or a name such as "id", "kunde_id" or "kundeId".
    bool isKeyLike() const;

    nlohmann::ordered_json toJson() const;
    static ErAttribute fromJson(const nlohmann::ordered_json &j);
};

struct ErEntity {
    static constexpr double kWidth = 130, kHeight = 48;

    QString id;
    QString name;
    QPointF position;
    QList<ErAttribute> attributes;

    ErEntity() = default;
    // Without an attribute list the entity gets the key attribute "id" at (-20, -56).
    ErEntity(QString id, QString name, QPointF position, std::optional<QList<ErAttribute>> attributes = std::nullopt);

    QRectF rect() const { return {position, QSizeF(kWidth, kHeight)}; }
    QPointF center() const { return position + QPointF(kWidth / 2, kHeight / 2); }
    // The box and all ovals, relative to position.
    QRectF localOccupiedRect() const;
    // Fans the key-like ovals out above the box and the others below it, three to a row.
    void layoutAttributes();

    nlohmann::ordered_json toJson() const;
    static ErEntity fromJson(const nlohmann::ordered_json &j);
};

struct ErRelation {
    static constexpr double kDiamondWidth = 100, kDiamondHeight = 58;

    QString id;
    QString fromEntityId;
    QString toEntityId;
    ErCardinality fromCard = ErCardinality::one;
    ErCardinality toCard = ErCardinality::many;
    QString label = QStringLiteral("Relation");
    std::optional<QPointF> diamondPosition; // absent: halfway between the two boxes
    std::optional<DiagramNesw> fromSide;    // absent: the edge point facing the diamond
    std::optional<DiagramNesw> toSide;
    // Whether the task words the label; otherwise the checker takes any label for it.
    bool labelStated = true;

    nlohmann::ordered_json toJson() const;
    static ErRelation fromJson(const nlohmann::ordered_json &j);
};

// Where a relationship's line to the diamond centre `centre` leaves the entity box `box`: the
// edge point facing the centre without a stored side; the middle of the stored side while the
// centre lies beyond it, else (an entity moved past its diamond) the middle of a side the
// centre lies beyond, left or right where it can.
QPointF erLineEnd(const QRectF &box, QPointF centre, std::optional<DiagramNesw> side);

struct ErDiagramDocument {
    QString title = QStringLiteral("ER-Diagramm (Chen)");
    QList<ErEntity> entities;
    QList<ErRelation> relations;
    // In a solution: the task text it answers, whose own words a learner may use for its names
    // (DiagramNameReader); empty elsewhere.
    QString taskText = {};

    const ErEntity *entityById(const QString &id) const;
    ErEntity *entityById(const QString &id);
    QPointF diamondCenter(const ErRelation &relation) const;
    QPointF diamondTopLeft(const ErRelation &relation) const;

    nlohmann::ordered_json toJson() const;
    // Throws DiagramFormatError for a value of the wrong type; never returns half a document.
    static ErDiagramDocument fromJson(const nlohmann::ordered_json &j);
};

// Moves each attribute oval that a relationship line or another oval's connector crosses, or
// whose own connector crosses another oval, or that covers a box, a diamond or another oval, to
// the nearest clear place around its entity (where there is one); the others stay where they are.
void clearErAttributeOvals(ErDiagramDocument &document);
