#pragma once

#include "modules/netzplan/models/netzplan_builder_draft.h"

// The builder's working draft in the preference "netzplan_builder_v1", as compact JSON.
class NetzplanBuilderStore {
public:
    static constexpr const char *kKey = "netzplan_builder_v1";

    struct Loaded {
        NetzplanBuilderDraft draft;
        // False when a stored value could not be read: the starter stands in, and the stored
        // text is left alone until the learner changes something.
        bool readable = true;
    };
    static Loaded load();
    static void save(const NetzplanBuilderDraft &draft);
    static void clear();
};
