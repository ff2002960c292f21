#include "data/catalog_parts.h"

namespace CatalogParts {
QList<CatalogBuilder::TaskDef> boolTasks() { return {}; }
QList<CatalogBuilder::TaskDef> numberTasks() { return {}; }
QList<CatalogBuilder::TaskDef> listTasks() { return {}; }
QList<CatalogBuilder::TaskDef> textTasks() { return {}; }
QList<CatalogBuilder::TaskDef> scenarioTasks() { return {}; }
QList<CatalogBuilder::TaskDef> businessTasks() { return {}; }
} // namespace CatalogParts
