/*
 * Builds the list of actions offered for a PC and plays a simulated ping step by step.
 * PingPlayback::show stores a simulation and starts the coroutine play, which moves m_step and
 * m_progress forward and emits changed, after which currentPacket gives the packet to paint. Each
 * show or clear raises m_serial, and a running play that finds another serial than its own ends
 * without touching the state again.
 */
#include "pc_actions.h"

#include "l10n/localized_text.h"
#include "utils/async_util.h"
#include "utils/run_detached.h"

#include <QPointer>

QStringList PcActions::otherPcs(const NetDeviceMap &devices, const QString &pcId)
{
    QStringList out;
    for (const NetDevice &d : devices) {
        if (d.isPc() && d.id != pcId)
            out.append(d.id);
    }
    return out;
}

// Lists the entries in display order: those for the PC itself, which depend on whether the network
// runs, then ping and cancel in either state.
QList<PcActionEntry> PcActions::sheet(const NetDevice &pc, const NetDeviceMap &devices, bool running, bool busy,
                                      const QString &l)
{
    QList<PcActionEntry> out;
    if (running) {
        out.append({QStringLiteral("desktop"), QStringLiteral("desktop_windows"), QStringLiteral("Desktop / Installation"),
                    QStringLiteral("Software, Konsole, Browser, Webserver, Mail")});
        out.append({QStringLiteral("settings"), QStringLiteral("settings"), QStringLiteral("Netzwerk-Einstellungen"),
                    QStringLiteral("IP, DHCP, DNS")});
    } else {
        out.append({QStringLiteral("settings"), QStringLiteral("settings"),
                    LocalizedText{pc.name + QStringLiteral(" konfigurieren"), QStringLiteral("Configure ") + pc.name,
                                  QStringLiteral("Configurar ") + pc.name}
                        .in(l),
                    QString()});
    }

    // The subtitle names the first reason that blocks a ping, in the order not running, no other
    // PC, busy. The last case is reached exactly when the ping entry's final flag is true, so the
    // two conditions must change together.
    const bool others = !otherPcs(devices, pc.id).isEmpty();
    LocalizedText subtitle;
    if (!running)
        subtitle = {QStringLiteral("Nur bei laufendem Netzwerk"), QStringLiteral("Only while network is running"),
                    QStringLiteral("Solo mientras la red está en marcha")};
    else if (!others)
        subtitle = {QStringLiteral("Noch kein anderer PC vorhanden"), QStringLiteral("No other PC available yet"),
                    QStringLiteral("Aún no hay otro PC disponible")};
    else if (busy)
        subtitle = {QStringLiteral("Bitte warten…"), QStringLiteral("Please wait…"), QStringLiteral("Espera…")};
    else
        subtitle = {QStringLiteral("Danach Ziel-PC antippen"), QStringLiteral("Then tap the target PC"),
                    QStringLiteral("Luego toca el PC destino")};
    out.append({QStringLiteral("ping"), QStringLiteral("network_ping"),
                LocalizedText{QStringLiteral("Ping senden"), QStringLiteral("Send ping"), QStringLiteral("Enviar ping")}.in(l),
                subtitle.in(l), running && others && !busy});
    out.append({QStringLiteral("cancel"), QStringLiteral("close"),
                LocalizedText{QStringLiteral("Abbrechen"), QStringLiteral("Cancel"), QStringLiteral("Cancelar")}.in(l),
                QString()});
    return out;
}

// ---- playback ----

std::optional<PacketPaint> PingPlayback::currentPacket() const
{
    // Step -1 means nothing has started. After the last event the step stays there, so its packet
    // is still reported with progress 1 until show or clear.
    if (!m_sim || m_step < 0 || m_step >= m_sim->events.size())
        return std::nullopt;
    const SimPacketEvent &e = m_sim->events[m_step];
    return PacketPaint{e.fromId, e.toId, m_progress, e.kind};
}

void PingPlayback::show(PingSimulation sim)
{
    // Taken before the state is replaced, so an older play still asleep finds itself outdated when
    // it wakes.
    const int serial = ++m_serial;
    m_sim = std::move(sim);
    m_step = -1;
    m_progress = 0;
    m_playing = false;
    Q_EMIT changed();
    if (!m_sim->events.isEmpty())
        runDetached(play(serial), QStringLiteral("Ping abspielen"));
}

void PingPlayback::clear()
{
    // Ends a running play at its next check; without it, that play would go on writing steps after
    // the reset.
    ++m_serial;
    m_sim.reset();
    m_step = -1;
    m_progress = 0;
    m_playing = false;
    Q_EMIT changed();
}

QCoro::Task<void> PingPlayback::play(int serial)
{
    // The object may be destroyed while the coroutine sleeps. The pointer then reads null and has
    // to be tested before any member is used.
    QPointer<PingPlayback> self(this);
    m_playing = true;
    Q_EMIT changed();
    // Each event takes kStepsPerEvent sleeps of kStepMs, whatever its atMs says; only the order of
    // the events counts here.
    const qsizetype count = m_sim->events.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (!self || m_serial != serial)
            co_return;
        m_step = int(i);
        m_progress = 0;
        Q_EMIT changed();
        for (int k = 1; k <= kStepsPerEvent; ++k) {
            if (m_serial != serial)
                co_return;
            co_await sleepMs(kStepMs);
            if (!self || m_serial != serial)
                co_return;
            // Runs from 1 / kStepsPerEvent up to exactly 1; the 0 was already announced before the
            // first sleep.
            m_progress = double(k) / kStepsPerEvent;
            Q_EMIT changed();
        }
    }
    // Only the play that is still current may clear the flag; otherwise it would switch off a
    // newer one's.
    if (self && m_serial == serial) {
        m_playing = false;
        Q_EMIT changed();
    }
}
