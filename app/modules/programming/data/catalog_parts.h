#pragma once

#include "data/catalog_builder.h"

// The catalogue's task definitions, by the checker family that judges them.
namespace CatalogParts {
QList<CatalogBuilder::TaskDef> basicTasks();     // even/odd
QList<CatalogBuilder::TaskDef> fixTasks();       // repair a faulty method
QList<CatalogBuilder::TaskDef> boolTasks();      // truth-value results
QList<CatalogBuilder::TaskDef> numberTasks();    // number results
QList<CatalogBuilder::TaskDef> listTasks();      // list results
QList<CatalogBuilder::TaskDef> textTasks();      // text results
QList<CatalogBuilder::TaskDef> scenarioTasks();  // text, date, search, monitoring, allocation
QList<CatalogBuilder::TaskDef> businessTasks();  // business reports
} // namespace CatalogParts
