#include "modules/logic/models/venn_exercise.h"

#include "utils/typed_number.h"

QString vennStoryName(VennStoryKind kind)
{
    switch (kind) {
    case VennStoryKind::company: return QStringLiteral("company");
    case VennStoryKind::school: return QStringLiteral("school");
    case VennStoryKind::sports: return QStringLiteral("sports");
    case VennStoryKind::project: break;
    }
    return QStringLiteral("project");
}

QString vennEnumText(VennStoryKind kind)
{
    return QStringLiteral("VennStoryKind.") + vennStoryName(kind);
}

VennQuestion VennExerciseGenerator::generate(SeededRandom &random)
{
    static const VennStoryKind kinds[] = {VennStoryKind::company, VennStoryKind::school, VennStoryKind::sports,
                                          VennStoryKind::project};
    VennQuestion q;
    q.kind = kinds[random.nextInt(4)];
    q.both = int(random.nextInt(11)) + 5;
    q.onlyA = int(random.nextInt(16)) + 8;
    q.onlyB = int(random.nextInt(16)) + 8;
    q.neither = int(random.nextInt(14)) + 6;
    q.totalA = q.onlyA + q.both;
    q.totalB = q.onlyB + q.both;
    q.total = q.onlyA + q.onlyB + q.both + q.neither;
    return q;
}

bool vennEntryMatches(const QString &text, int value)
{
    return TypedNumber::readWhole(text) == qint64(value);
}

VennCheckResult VennExerciseGenerator::check(const VennQuestion &q, const QString &onlyA, const QString &onlyB,
                                             const QString &both, const QString &neither)
{
    return {vennEntryMatches(onlyA, q.onlyA), vennEntryMatches(onlyB, q.onlyB), vennEntryMatches(both, q.both),
            vennEntryMatches(neither, q.neither)};
}
