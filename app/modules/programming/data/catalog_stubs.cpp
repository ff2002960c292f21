/*
 * Supplies two empty task lists, so both calls contribute no tasks.
 */
#include "data/catalog_parts.h"

namespace CatalogParts {
QList<CatalogBuilder::TaskDef> scenarioTasks() { return {}; }
QList<CatalogBuilder::TaskDef> businessTasks() { return {}; }
} // namespace CatalogParts
