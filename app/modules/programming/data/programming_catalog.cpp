/*
 * Assembles the programming tasks and their model programs once, on first use, and answers every
 * lookup from that one shared result. The order table picks the tasks and their sequence, while
 * the definitions come from the catalogue parts and reach it through a hash keyed by id. Task
 * lookups walk the finished list, and solution lookups go to a second table filled in the same
 * pass, so both know the same ids. The text for a revealed solution is chosen by a chain of
 * fallbacks that ends at the starter code.
 */
#include "data/programming_catalog.h"

#include "data/catalog_parts.h"

#include <QRegularExpression>

namespace {

// Display order of the task lists.
const char *const catalogOrder[] = {
    "ae_easy_even_odd", "ae_easy_bubble_sort", "ae_easy_array_sum", "ae_easy_count_positives",
    "ae_easy_fibonacci", "ae_easy_divisors", "ae_easy_palindrome", "ae_easy_leap_year", "ae_easy_reverse_words",
    "ae_medium_insertion_sort", "ae_medium_gcd", "ae_medium_vowel_count", "ae_medium_check_digit",
    "ae_medium_word_count", "ae_medium_weekday", "ae_medium_binary_tree_search", "ae_medium_support_tickets",
    "ae_medium_server_load",
    "ae_hard_production_monitor", "ae_hard_backup_distribution", "ae_hard_exam_rooms", "ae_hard_seat_search",
    "ae_hard_licenses", "ae_hard_commission_report",
    "fisi_easy_leap_year", "fisi_easy_fizzbuzz", "fisi_easy_watt_to_kw", "fisi_easy_celsius_to_fahrenheit",
    "fisi_easy_octet_valid", "fisi_easy_password_min", "fisi_easy_words_start_with", "fisi_easy_perfect_square",
    "fisi_easy_fix_mib_gib", "fisi_easy_fix_web_port", "fisi_easy_fix_ttl", "fisi_easy_fix_dns_port",
    "fisi_easy_fix_private_class_a", "fisi_easy_fix_cable_length",
    "fisi_medium_server_watt", "fisi_medium_email", "fisi_medium_ram_minmax", "fisi_medium_raid_netto",
    "fisi_medium_usable_hosts", "fisi_medium_well_known_port", "fisi_medium_fix_usable_hosts",
    "fisi_medium_fix_disk_percent", "fisi_medium_fix_bandwidth", "fisi_medium_fix_vlan_id",
    "fisi_medium_fix_transfer_time", "fisi_medium_fix_host_bits",
    "fisi_hard_king_cells", "fisi_hard_divisor_count", "fisi_hard_db_average", "fisi_hard_fix_raid5",
    "fisi_hard_fix_ip_to_int", "fisi_hard_fix_sla_minutes", "fisi_hard_fix_raid1", "fisi_hard_fix_mtu_payload",
    "fisi_hard_fix_wildcard",
};

struct Catalog {
    QList<ProgrammingTask> tasks;
    QHash<QString, QHash<CodeLanguage, QString>> solutions;
};

const Catalog &catalog()
{
    // A function-local static is initialised once, even when threads race to the first call. The
    // lists never change afterwards, so references from tasks() and pointers from byId() stay
    // valid while the program runs.
    static const Catalog built = [] {
        QHash<QString, CatalogBuilder::TaskDef> defs;
        for (const auto &part : {CatalogParts::basicTasks(), CatalogParts::fixTasks(), CatalogParts::boolTasks(),
                                 CatalogParts::numberTasks(), CatalogParts::listTasks(), CatalogParts::textTasks(),
                                 CatalogParts::scenarioTasks(), CatalogParts::businessTasks(),
                                 CatalogParts::recordTasks()}) {
            // A later definition with an id already present replaces the earlier one, so the
            // sequence of the parts matters for duplicates.
            for (const auto &def : part)
                defs.insert(def.id, def);
        }
        Catalog c;
        for (const char *id : catalogOrder) {
            const auto it = defs.constFind(QString::fromLatin1(id));
            // An id without a definition is skipped. The reverse holds too: a definition whose id
            // is not in catalogOrder never reaches the catalogue.
            if (it == defs.constEnd())
                continue;
            c.tasks << CatalogBuilder::build(*it);
            c.solutions.insert(it->id, CatalogBuilder::solutions(*it));
        }
        return c;
    }();
    return built;
}

bool usable(const std::optional<QString> &text)
{
    // Blank text counts as absent, which lets modelSolution() go on to its next source.
    return text && !text->trimmed().isEmpty();
}

} // namespace

namespace ProgrammingCatalog {

const QList<ProgrammingTask> &tasks()
{
    return catalog().tasks;
}

const ProgrammingTask *byId(const QString &id)
{
    for (const ProgrammingTask &task : tasks()) {
        if (task.id == id)
            return &task;
    }
    return nullptr;
}

QList<ProgrammingTask> filter(ProgrammingTrack track, ProgrammingDifficulty difficulty)
{
    QList<ProgrammingTask> matching;
    for (const ProgrammingTask &task : tasks()) {
        if (task.track == track && task.difficulty == difficulty)
            matching << task;
    }
    return matching;
}

// An unknown "catalogId" is no failure: the search goes on with taskId. Only taskId is also tried
// with a suffix, "catalogId" has to match exactly.
std::optional<ProgrammingTask> byTaskId(const QString &taskId, const QVariantMap &parameters)
{
    const QString catalogId = parameters.value(QStringLiteral("catalogId")).toString();
    if (!catalogId.isEmpty()) {
        if (const ProgrammingTask *task = byId(catalogId))
            return *task;
    }
    if (const ProgrammingTask *task = byId(taskId))
        return *task;
    for (const ProgrammingTask &task : tasks()) {
        // The added underscore keeps an id from matching a longer word: "ae_medium_gcd_2" finds
        // "ae_medium_gcd", but "ae_medium_gcd2" finds nothing.
        if (taskId.startsWith(task.id + QLatin1Char('_')))
            return task;
    }
    return std::nullopt;
}

} // namespace ProgrammingCatalog

namespace ProgrammingSolutions {

std::optional<QString> code(const QString &taskId, CodeLanguage language)
{
    const auto task = catalog().solutions.constFind(taskId);
    if (task == catalog().solutions.constEnd() || !task->contains(language))
        return std::nullopt;
    return task->value(language);
}

QString modelSolution(const ProgrammingTask &task, CodeLanguage language)
{
    // For pseudocode this already yields the joined blocks. For the other languages it is empty,
    // so the stored program comes next.
    if (const auto own = task.solutionCodeFor(language); usable(own))
        return *own;
    if (const auto stored = code(task.id, language); usable(stored))
        return *stored;
    const QString pseudocode = task.pseudocodeSolutionText();
    if (language == CodeLanguage::pseudocode)
        return pseudocode;
    // A language without a starter gives a default entry, hence empty code.
    const QString starter = task.starters.value(language).code;
    if (pseudocode.isEmpty())
        return starter;
    QStringList block{QStringLiteral("// Musterlösung (Pseudocode):")};
    for (const QString &line : pseudocode.split(QLatin1Char('\n')))
        block << QStringLiteral("// ") + line;
    const QString comment = block.join(QLatin1Char('\n'));
    // The pattern is not anchored, so the match begins at the slashes and runs to the end of the
    // line. In "  // Hier dein Code" it starts at 2 and is 17 long, so the two blanks before it
    // stay in front of the first comment line; the further lines of the block start at column 0.
    static const QRegularExpression placeholder(QStringLiteral(R"(//\s*(Hier dein Code|Your code here|Tu código aquí)[^\n]*)"),
                                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = placeholder.match(starter);
    // Without a placeholder the block goes below the starter, after a blank line.
    if (!match.hasMatch())
        return starter + QStringLiteral("\n\n") + comment + QLatin1Char('\n');
    QString result = starter;
    result.replace(match.capturedStart(), match.capturedLength(), comment);
    return result;
}

} // namespace ProgrammingSolutions
