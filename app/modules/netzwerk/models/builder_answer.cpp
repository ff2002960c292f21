/*
 * Judges a network document for an exam by pinging between two of its PCs, without changing the
 * document. networkBuilderPing picks the two PCs, runs the ping and words the summary;
 * networkBuilderExamAnswer packs that verdict and the document's JSON into one exam state.
 */
#include "builder_answer.h"

#include "exam/instructor_exam.h"
#include "network_simulator.h"
#include <nlohmann/json.hpp>

NetworkBuilderPing networkBuilderPing(const NetworkSaveDocument &doc, const NetUiMessages &msg)
{
    QList<const NetDevice *> pcs;
    for (const NetDevice &d : doc.devices) {
        if (d.isPc())
            pcs.append(&d);
    }
    // With fewer than two PCs there is no pair to ping, so the summary counts devices and cables
    // instead of naming a ping.
    if (pcs.size() < 2) {
        const QString summary = QString::number(doc.devices.size()) + QStringLiteral(" Geräte, ")
                                + QString::number(doc.links.size()) + QStringLiteral(" Kabel");
        return {false, false, summary};
    }
    const NetDevice *source = pcs.first();
    for (const NetDevice *pc : pcs) {
        if (pc->name == doc.scenario.fromName) {
            source = pc;
            break;
        }
    }
    const NetDevice *target = nullptr;
    for (const NetDevice *pc : pcs) {
        // Comparing ids keeps the source from being its own target when both scenario names are
        // equal or two PCs share a name.
        if (pc->name == doc.scenario.toName && pc->id != source->id) {
            target = pc;
            break;
        }
    }
    // No PC carries the target name, so the first one other than the source stands in. With two
    // PCs of different ids this finds one, which the dereference of target below relies on.
    if (!target) {
        for (const NetDevice *pc : pcs) {
            if (pc->id != source->id) {
                target = pc;
                break;
            }
        }
    }
    const bool ok = NetworkSimulator::ping(doc.devices, doc.links, msg, source->id, target->id).ok;
    const QString summary = QStringLiteral("Ping ") + source->name + QStringLiteral(" → ") + target->name
                            + (ok ? QStringLiteral(" OK") : QStringLiteral(" fehlgeschlagen"));
    return {true, ok, summary};
}

QString networkBuilderExamAnswer(const NetworkSaveDocument &doc, const NetUiMessages &msg)
{
    const QString kind = QStringLiteral("networkBuilder");
    const nlohmann::ordered_json state = doc.toJson();
    const NetworkBuilderPing ping = networkBuilderPing(doc, msg);
    if (!ping.judged)
        return instructorExamState(kind, ping.summary, state, false);
    return instructorExamState(kind, ping.summary, state, ping.ok, ping.ok ? 1 : 0, 1);
}
