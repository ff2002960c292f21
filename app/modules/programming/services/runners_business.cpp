#include "services/checker_support.h"

namespace CheckerSupport {

void addBusinessRunners(RunnerTable &)
{
}

} // namespace CheckerSupport
