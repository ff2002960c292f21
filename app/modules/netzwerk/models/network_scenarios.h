#pragma once

#include "network_models.h"

#include <QList>

class SeededRandom;

// The builder's tasks (German only) and their model solutions.
namespace NetworkScenarios {

const QList<NetworkScenario> &catalogue();
// The sandbox's scenario: no title or description, PC1 to PC2.
NetworkScenario empty();
// One draw below 2 picks the task.
NetworkScenario random(SeededRandom &random);
// The two-network layout when the title names a router or the description the second
// network, else the single LAN.
NetworkSaveDocument solutionFor(const NetworkScenario &scenario);

} // namespace NetworkScenarios
