#pragma once

#include "l10n/localized_text.h"

#include "netzplan_plan.h"

#include <QMap>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// The builder's working state: its mode, the table rows as activities (unvalidated) and the
// typed or computed times. The same JSON is the preference value and the "draft" of saved plans.

enum class NetzplanBuilderMode { complete, activitiesOnly };

using NetzplanTimes = QMap<QString, NodeUserTimes>;

struct NetzplanBuilderDraft {
    NetzplanBuilderMode mode = NetzplanBuilderMode::activitiesOnly;
    QList<NetzplanActivity> activities;
    NetzplanTimes times;

    static NetzplanBuilderDraft starter();
    static QString modeName(NetzplanBuilderMode mode);
    nlohmann::ordered_json toJson() const;
    // Tolerant field by field: a value of the wrong type takes the field's default, elements
    // that are no objects are skipped. Without any activity: the starter rows in the mode read.
    static NetzplanBuilderDraft fromJson(const nlohmann::ordered_json &object);
    bool operator==(const NetzplanBuilderDraft &) const = default;
};

nlohmann::ordered_json netzplanTimesToJson(const NodeUserTimes &times);
NodeUserTimes netzplanTimesFromJson(const nlohmann::ordered_json &object);

// One editable table row of the builder, as typed.
struct NetzplanActivityRow {
    QString id;
    QString label;
    QString duration;
    QString predecessors;

    static NetzplanActivityRow fromActivity(const NetzplanActivity &activity);
    // The longest duration a row takes.
    static constexpr int kLongest = 999;
    // Why the duration is none of 0..kLongest (TypedNumber); empty when it is one or empty.
    LocalizedText durationProblem() const;
    // Id trimmed and upper-cased; duration a whole number (TypedNumber) clamped to 0..999 (1
    // when it is none);
    // predecessors split at every run of other characters than letters and digits (umlauts
    // included, so "Ä1" can be referenced), own id and repeats dropped, sorted.
    NetzplanActivity toActivity() const;
    bool operator==(const NetzplanActivityRow &) const = default;
};
