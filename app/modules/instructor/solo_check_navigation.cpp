/*
 * Opens the page a knowledge check leads to, the exam runner or the correction page. A runner is
 * opened through one replaceable function if it is set, and by ExamRunner otherwise.
 */
#include "modules/instructor/solo_check_navigation.h"

#include "app_navigator.h"
#include "modules/instructor/screens/runner/instructor_exam_screen.h"

namespace {

SoloCheckNavigation::RunnerOpener &testOpener()
{
    // Created on the first call, so it exists however early another static object asks for it.
    // Empty at first, which selects the real runner.
    static SoloCheckNavigation::RunnerOpener opener;
    return opener;
}

} // namespace

QString SoloCheckNavigation::studentNameFor(const InstructorTest &check)
{
    return check.instructorName.trimmed().isEmpty() ? QStringLiteral("Ich") : check.instructorName;
}

bool SoloCheckNavigation::openRunner(const InstructorTest &check, const QString &studentName, bool replace)
{
    if (testOpener())
        return testOpener()(check, studentName, replace);
    return ExamRunner::open(check, studentName, replace);
}

bool SoloCheckNavigation::openCorrection(const QString &courseId, bool replace)
{
    const QVariantMap properties{{QStringLiteral("testId"), courseId}, {QStringLiteral("solo"), true}};
    const QString screen = QString::fromLatin1(kCorrectionScreen);
    return replace ? AppNavigator::instance()->replace(screen, properties) : AppNavigator::instance()->push(screen, properties);
}

void SoloCheckNavigation::setRunnerOpenerForTests(RunnerOpener opener)
{
    testOpener() = std::move(opener);
}
