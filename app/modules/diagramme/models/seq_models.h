#pragma once

#include "modules/diagramme/models/diagram_symbol_texts.h"
#include "modules/diagramme/utils/diagram_geometry.h"

#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

// The sequence diagram document: lifelines side by side, messages between them at given
// heights, separate activation bars and combined fragments. Messages and activations name their
// lifelines by id only; nothing here resolves those references or keeps ids unique. Plain
// mutable values; a deep copy is a JSON round trip.

enum class SeqFragmentKind { loop, alt, opt };

QString seqMessageKindName(SeqMessageKind kind);   // "sync", "async_", "return_", "create", "destroy"
QString seqFragmentKindName(SeqFragmentKind kind); // "loop", "alt", "opt"

struct SeqLifeline {
    QString id;
    QString name = QStringLiteral("Objekt");
    double x = 80;
    bool isActor = false;
    double lifeStart = 116;
    double lifeEnd = 320;

    nlohmann::ordered_json toJson() const;
    static SeqLifeline fromJson(const nlohmann::ordered_json &j);
    bool operator==(const SeqLifeline &) const = default;
};

struct SeqMessage {
    QString id;
    QString fromId;
    QString toId; // equal to fromId for a message to itself
    QString label;
    double y = 140;
    SeqMessageKind kind = SeqMessageKind::sync;
    // Whether the task names the message; otherwise the checker matches it by its two ends.
    bool labelStated = true;

    nlohmann::ordered_json toJson() const;
    static SeqMessage fromJson(const nlohmann::ordered_json &j);
    bool operator==(const SeqMessage &) const = default;
};

struct SeqActivation {
    QString id;
    QString lifelineId;
    double yStart = 120;
    double yEnd = 180;

    nlohmann::ordered_json toJson() const;
    static SeqActivation fromJson(const nlohmann::ordered_json &j);
    bool operator==(const SeqActivation &) const = default;
};

struct SeqFragment {
    QString id;
    SeqFragmentKind kind = SeqFragmentKind::opt;
    double yStart = 150;
    double yEnd = 260;
    QString guard;
    QString elseGuard; // stored for every kind, meaningful for alt only
    double elseY = 205;
    // Whether the task names the guards; otherwise the checker matches the fragment by its kind.
    bool guardStated = true;

    nlohmann::ordered_json toJson() const;
    static SeqFragment fromJson(const nlohmann::ordered_json &j);
    bool operator==(const SeqFragment &) const = default;
};

struct SeqDocument {
    QString title = QStringLiteral("Sequenzdiagramm");
    QList<SeqLifeline> lifelines;
    QList<SeqMessage> messages;
    QList<SeqActivation> activations;
    QList<SeqFragment> fragments;
    // In a solution: the task text it answers, whose own words a learner may use for its names
    // (DiagramNameReader); empty elsewhere.
    QString taskText = {};

    const SeqLifeline *lifelineById(const QString &id) const;
    const SeqFragment *fragmentById(const QString &id) const;

    nlohmann::ordered_json toJson() const;
    // Throws DiagramFormatError for a value of the wrong type or a missing id; never returns
    // half a document. A lifeline without span keys takes its bar from its activations.
    static SeqDocument fromJson(const nlohmann::ordered_json &j);
    bool operator==(const SeqDocument &) const = default;
};
