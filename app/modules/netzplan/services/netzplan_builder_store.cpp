/*
 * Keeps a single draft under one preference key, which save overwrites, load parses and clear
 * removes.
 */
#include "netzplan_builder_store.h"

#include "services/preferences.h"
#include "utils/json_util.h"
#include <nlohmann/json.hpp>

NetzplanBuilderStore::Loaded NetzplanBuilderStore::load()
{
    const std::optional<QString> text = Preferences::instance().getString(QString::fromLatin1(kKey));
    // Nothing stored counts as readable, since there is no text to preserve.
    if (!text || text->trimmed().isEmpty())
        return {NetzplanBuilderDraft::starter(), true};
    const std::optional<nlohmann::ordered_json> parsed = json::parse(text->toUtf8());
    // Valid JSON of another kind, such as "[]", is also reported as unreadable.
    if (!parsed || !parsed->is_object())
        return {NetzplanBuilderDraft::starter(), false};
    return {NetzplanBuilderDraft::fromJson(*parsed), true};
}

void NetzplanBuilderStore::save(const NetzplanBuilderDraft &draft)
{
    Preferences::instance().setString(QString::fromLatin1(kKey), QString::fromUtf8(json::dumpCompact(draft.toJson())));
}

void NetzplanBuilderStore::clear()
{
    Preferences::instance().remove(QString::fromLatin1(kKey));
}
