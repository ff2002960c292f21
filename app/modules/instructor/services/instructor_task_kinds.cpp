#include "modules/instructor/services/instructor_task_kinds.h"

#include <QRegularExpression>

using K = InstructorGeneratedKind;
using veltaro::cloud::valueOf;

namespace {

QString snapshotText(const InstructorTaskRef &task, const QString &key)
{
    const veltaro::cloud::Value &value = valueOf(task.snapshot, key);
    return value.isString() ? value.toString() : QString();
}

std::optional<K> kindFromTitle(const QString &title)
{
    const QString t = title.toLower();
    const auto any = [&t](std::initializer_list<const char16_t *> words) {
        for (const char16_t *w : words) {
            if (t.contains(QString::fromUtf16(w)))
                return true;
        }
        return false;
    };
    if (any({u"klassendiagramm", u"class diagram"}))
        return K::umlClass;
    if (any({u"use-case", u"usecase", u"anwendungsfall"}))
        return K::umlUseCase;
    if (any({u"sequenz", u"sequence"}))
        return K::umlSequence;
    if (any({u"bpmn"}))
        return K::bpmn;
    if (any({u"epk", u"prozesskette"}))
        return K::epk;
    if (any({u"aktivität", u"aktivitaet", u"activity"}))
        return K::umlActivity;
    if (any({u"zustand", u"state"}))
        return K::umlState;
    if (any({u"er-diagramm", u"er diagram"}) || t.startsWith(u"er-") || t == u"er")
        return K::erDiagram;
    if (any({u"datenbankmodell", u"relational", u"rel model", u"db-modell", u"db modell"}))
        return K::relModel;
    if (t == u"xml" || t.startsWith(u"xml "))
        return K::markupXml;
    if (t == u"json" || t.startsWith(u"json "))
        return K::markupJson;
    if (any({u"regex", u"regulärer ausdruck"}))
        return K::regex;
    return std::nullopt;
}

} // namespace

std::optional<InstructorGeneratedKind> InstructorExamLauncher::kindOf(const InstructorTaskRef &task)
{
    for (const QString &key : {QStringLiteral("gk"), QStringLiteral("diagramKind")}) {
        if (const auto kind = instructorGeneratedKindFromName(snapshotText(task, key)))
            return kind;
    }
    if (const auto kind = instructorGeneratedKindFromNameOrId(task.id))
        return kind;
    return kindFromTitle(task.title);
}

InstructorDifficulty InstructorExamLauncher::difficultyOf(const InstructorTaskRef &task)
{
    return instructorDifficultyFromName(snapshotText(task, QStringLiteral("difficulty"))).value_or(task.difficulty);
}

bool InstructorExamLauncher::isDiagramKind(InstructorGeneratedKind kind)
{
    switch (kind) {
    case K::umlClass: case K::umlUseCase: case K::umlSequence: case K::umlActivity: case K::bpmn:
    case K::epk: case K::umlState: case K::erDiagram: case K::relModel:
        return true;
    default:
        return false;
    }
}

bool InstructorExamLauncher::isDiagramTask(const InstructorTaskRef &task)
{
    if (const auto kind = kindOf(task); kind && isDiagramKind(*kind))
        return true;
    const auto named = instructorGeneratedKindFromName(snapshotText(task, QStringLiteral("diagramKind")));
    return named && isDiagramKind(*named);
}

QString InstructorExamLauncher::pageKey(InstructorGeneratedKind kind, int seed, bool reviewMode)
{
    return QStringLiteral("exam_") + instructorGeneratedKindName(kind) + u'_' + QString::number(seed)
        + (reviewMode ? QStringLiteral("true") : QStringLiteral("false"));
}
