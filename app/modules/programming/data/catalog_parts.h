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
QList<CatalogBuilder::TaskDef> scenarioTasks();  // texts, check digit, dates, searches
QList<CatalogBuilder::TaskDef> businessTasks();  // monitoring reports
QList<CatalogBuilder::TaskDef> recordTasks();    // allocations and business records
} // namespace CatalogParts
