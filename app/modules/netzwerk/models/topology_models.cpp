/*
 * Draws a small network-building task from a seeded random source, judges a learner's drawing
 * against it, lays out a model answer and holds the editable drawing itself. The generator fixes
 * kind, PC count and switch count; the instruction text, the checker and the solution builder all
 * work from that one task value. The checker turns devices and cables into a neighbour graph,
 * collects messages from the general rules and then from the rule of the task's kind, and passes
 * only when none were collected. The board can take over a built layout through apply, or go out
 * and back through toState and restore.
 */
#include "topology_models.h"

#include "l10n/localized_text.h"
#include "utils/json_util.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <nlohmann/json.hpp>

namespace {

QString num(qsizetype n) { return QString::number(n); }

// The literals contain umlauts, accents and dashes, so they are decoded explicitly as UTF-8. Texts
// with numbers in them build their LocalizedText directly, because this helper takes fixed
// literals only.
LocalizedText with(const char *de, const char *en, const char *es)
{
    return {QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(es)};
}

using Neighbours = QHash<QString, QSet<QString>>;

} // namespace

// --- kinds and tasks -------------------------------------------------------------------------

QString TopologyKindX::name(TopologyKind kind)
{
    // There is no default branch, so a compiler can warn when a new kind is missing here. These
    // words also go into the saved state under "kind" and into the board summary, so renaming one
    // changes stored data.
    switch (kind) {
    case TopologyKind::stern: return QStringLiteral("stern");
    case TopologyKind::bus: return QStringLiteral("bus");
    case TopologyKind::ring: return QStringLiteral("ring");
    case TopologyKind::baum: return QStringLiteral("baum");
    case TopologyKind::mesh: return QStringLiteral("mesh");
    }
    return {};
}

// Compares against name() instead of keeping a second table, so the two directions can't drift
// apart. The match is case-sensitive: "stern" is found, "Stern" gives none. A new kind must be
// added to this list as well, or its name will not be recognised.
std::optional<TopologyKind> TopologyKindX::fromName(const QString &name)
{
    for (TopologyKind k : {TopologyKind::stern, TopologyKind::bus, TopologyKind::ring, TopologyKind::baum,
                           TopologyKind::mesh}) {
        if (TopologyKindX::name(k) == name)
            return k;
    }
    return std::nullopt;
}

QString TopologyKindX::localizedTitle(TopologyKind kind, const QString &language)
{
    switch (kind) {
    case TopologyKind::stern: return with("Stern", "Star", "Estrella").in(language);
    case TopologyKind::bus: return with("Bus", "Bus", "Bus").in(language);
    case TopologyKind::ring: return with("Ring", "Ring", "Anillo").in(language);
    case TopologyKind::baum: return with("Baum", "Tree", "Árbol").in(language);
    case TopologyKind::mesh: return with("Vollvermascht", "Full mesh", "Malla completa").in(language);
    }
    return {};
}

// The star and tree texts state one switch as a fixed number rather than reading switchCount. That
// agrees with the generator, which gives exactly these two kinds one switch and the others none.
QString TopologyTask::localizedInstruction(const QString &language) const
{
    const QString p = num(pcCount);
    switch (kind) {
    case TopologyKind::stern:
        return LocalizedText{
            "Baue eine Stern-Topologie: genau 1 Switch in der Mitte, " + p +
                " PCs nur mit dem Switch verbunden – keine PC–PC-Kabel.",
            "Build a star topology: exactly 1 switch in the center, " + p +
                " PCs connected only to the switch – no PC–PC cables.",
            "Construye una topología en estrella: exactamente 1 switch en el centro, " + p +
                " PCs conectados solo al switch – sin cables PC–PC."}
            .in(language);
    case TopologyKind::bus:
        return LocalizedText{
            "Baue eine Bus-Topologie als Kette: " + p +
                " PCs in einer Linie (jeder innere PC hat genau 2 Nachbarn, die Enden genau 1). Kein Ring, kein Switch.",
            "Build a bus topology as a chain: " + p +
                " PCs in a line (each inner PC has exactly 2 neighbors, the ends exactly 1). No ring, no switch.",
            "Construye una topología en bus como cadena: " + p +
                " PCs en línea (cada PC interior tiene exactamente 2 vecinos, los extremos exactamente 1). Sin anillo "
                "ni switch."}
            .in(language);
    case TopologyKind::ring:
        return LocalizedText{"Baue eine Ring-Topologie: " + p +
                                 " PCs, jeder mit genau 2 Nachbarn, geschlossener Ring. Kein Switch.",
                             "Build a ring topology: " + p + " PCs, each with exactly 2 neighbors, closed ring. No switch.",
                             "Construye una topología en anillo: " + p +
                                 " PCs, cada uno con exactamente 2 vecinos, anillo cerrado. Sin switch."}
            .in(language);
    case TopologyKind::baum:
        return LocalizedText{
            "Baue eine Baum-Topologie: 1 Switch und " + p +
                " PCs, verbunden ohne Schleife (zusammenhängend, Kanten = Geräte − 1). Mindestens ein Gerät mit 3+ "
                "Verbindungen (Verzweigung) – keine reine Kette.",
            "Build a tree topology: 1 switch and " + p +
                " PCs, connected without loops (connected, edges = devices − 1). At least one device with 3+ links "
                "(branch) – not a pure chain.",
            "Construye una topología en árbol: 1 switch y " + p +
                " PCs, conectados sin bucles (conexos, aristas = dispositivos − 1). Al menos un dispositivo con 3+ "
                "enlaces (ramificación) – no una cadena pura."}
            .in(language);
    case TopologyKind::mesh: {
        // Each pair of PCs is counted once: 4 PCs need 4 · 3 / 2 = 6 cables. _checkMesh uses the
        // same formula on the devices actually placed.
        const QString c = num(pcCount * (pcCount - 1) / 2);
        return LocalizedText{"Baue eine vollvermaschte Topologie: " + p + " PCs, jeder mit jedem verbunden (" + c +
                                 " Kabel). Kein Switch.",
                             "Build a full-mesh topology: " + p + " PCs, each connected to every other (" + c +
                                 " cables). No switch.",
                             "Construye una topología de malla completa: " + p + " PCs, cada uno conectado con todos (" +
                                 c + " cables). Sin switch."}
            .in(language);
    }
    }
    return {};
}

// --- generator -------------------------------------------------------------------------------

namespace {

// Takes exactly one draw for the PC count and shifts it by the offset. For a star, a draw of 2
// with offset 3 gives 5 PCs.
TopologyTask drawTask(SeededRandom &random, TopologyKind kind, int bound, int offset, int switches)
{
    return {kind, int(random.nextInt(bound)) + offset, switches};
}

TopologyTask _stern(SeededRandom &r) { return drawTask(r, TopologyKind::stern, 3, 3, 1); }
TopologyTask _bus(SeededRandom &r) { return drawTask(r, TopologyKind::bus, 3, 4, 0); }
TopologyTask _ring(SeededRandom &r) { return drawTask(r, TopologyKind::ring, 3, 4, 0); }
// The offset of 4 keeps trees large enough to branch: the builder answers a tree with a star,
// whose switch needs at least three PCs to satisfy _checkBaum.
TopologyTask _baum(SeededRandom &r) { return drawTask(r, TopologyKind::baum, 2, 4, 1); }
TopologyTask _mesh(SeededRandom &r) { return drawTask(r, TopologyKind::mesh, 2, 3, 0); }

} // namespace

// The kind is drawn first and the PC count second, both from the same source. Swapping the draws,
// changing a bound or reordering the cases gives a different task for the same seed.
TopologyTask TopologyGenerator::generate(SeededRandom &random)
{
    switch (random.nextInt(5)) {
    case 0: return _stern(random);
    case 1: return _bus(random);
    case 2: return _ring(random);
    case 3: return _baum(random);
    default: return _mesh(random);
    }
}

// --- checker ---------------------------------------------------------------------------------

namespace {

// Keeps two views of the cabling that can differ: sets of distinct neighbours, from which degrees
// are taken, and the raw number of cables. An id that is not in the graph has degree 0.
struct Graph {
    QStringList ids;
    Neighbours neighbours;
    qsizetype cableCount = 0;

    qsizetype degree(const QString &id) const { return neighbours.value(id).size(); }
};

// Two cables A–B plus one from A to an unknown X give A the degree 1 but a cableCount of 3. The
// count checks of ring, tree and mesh rely on this to reject surplus cables that the degrees don't
// show.
Graph _adjacency(const NetDeviceMap &devices, const QList<NetLink> &links)
{
    Graph g;
    for (const NetDevice &d : devices) {
        g.ids.append(d.id);
        g.neighbours.insert(d.id, {});
    }
    // Both ends must be known before the hash is indexed, because operator[] would otherwise
    // create an entry for a device that isn't on the board. Each cable is entered at both ends, so
    // the graph is undirected.
    for (const NetLink &link : links) {
        if (!g.neighbours.contains(link.aId) || !g.neighbours.contains(link.bId))
            continue;
        g.neighbours[link.aId].insert(link.bId);
        g.neighbours[link.bId].insert(link.aId);
    }
    // Duplicates and cables to unknown devices count too.
    g.cableCount = links.size();
    return g;
}

// Walks the graph from the first device and compares the number reached with the number present.
// Neighbours are always known devices, so equal sizes mean that every device was reached.
bool _isConnected(const Graph &g)
{
    if (g.ids.isEmpty())
        return true;
    QSet<QString> seen{g.ids.first()};
    QStringList stack{g.ids.first()};
    while (!stack.isEmpty()) {
        const QString at = stack.takeLast();
        for (const QString &next : g.neighbours.value(at)) {
            // A device is marked when it is pushed, not when it is taken off, so it enters the
            // stack once and loops in the cabling can't keep the walk going.
            if (!seen.contains(next)) {
                seen.insert(next);
                stack.append(next);
            }
        }
    }
    return seen.size() == g.ids.size();
}

// Looks at the star from both sides: the switch must reach everyone, and every other device must
// have the switch as its sole neighbour.
void _checkStern(const Graph &g, const QStringList &switches, const QString &l, QStringList &out)
{
    // Without a single switch there is no centre to measure from. For a task that expects one
    // switch, the count comparison in check has already added a message, so returning silently
    // doesn't let the drawing pass.
    if (switches.size() != 1)
        return;
    const QString centre = switches.first();
    // The centre's degree plus the centre itself must cover the board: 4 PCs and a switch make 5
    // devices, so the switch needs degree 4. With one PC left unplugged it is 3 + 1 = 4, which is
    // not 5.
    if (g.ids.size() != g.degree(centre) + 1)
        out.append(with("Der Switch muss mit allen anderen Geräten verbunden sein.",
                        "The switch must be connected to all other devices.",
                        "El switch debe estar conectado a todos los demás dispositivos.")
                       .in(l));
    for (const QString &id : g.ids) {
        if (id == centre)
            continue;
        const QSet<QString> &n = g.neighbours[id];
        if (n.size() == 1 && n.contains(centre))
            continue;
        // One neighbour that isn't the switch means the device hangs off another endpoint, which
        // gets its own message. Other degrees share the second one. The loop returns after the
        // first offending device, so it adds one message at most.
        if (n.size() == 1)
            out.append(with("Jeder PC muss am Switch hängen.", "Every PC must hang off the switch.",
                            "Cada PC debe colgar del switch.")
                           .in(l));
        else
            out.append(with("Endgeräte dürfen nur mit dem Switch verbunden sein (Grad 1).",
                            "Endpoints may only connect to the switch (degree 1).",
                            "Los extremos solo pueden conectarse al switch (grado 1).")
                           .in(l));
        return;
    }
}

// Judges the chain by degrees alone. A two-device chain beside a separate ring of three also has 2
// ends and 3 inner devices, so this rule depends on the connectivity test that check runs before
// it.
void _checkBus(const Graph &g, const QString &l, QStringList &out)
{
    const qsizetype n = g.ids.size();
    if (n < 2) {
        out.append(with("Zu wenige Geräte für einen Bus.", "Too few devices for a bus.",
                        "Muy pocos dispositivos para un bus.")
                       .in(l));
        return;
    }
    qsizetype ends = 0;
    qsizetype inner = 0;
    qsizetype degreeSum = 0;
    for (const QString &id : g.ids) {
        const qsizetype d = g.degree(id);
        degreeSum += d;
        // Degree 0 and degrees above 2 both end the check at once, since the totals below mean
        // nothing once a device doesn't fit the chain.
        if (d == 1) {
            ++ends;
        } else if (d == 2) {
            ++inner;
        } else {
            out.append(with("Im Bus hat jedes Gerät höchstens 2 Nachbarn (Kette).",
                            "In a bus each device has at most 2 neighbors (chain).",
                            "En un bus cada dispositivo tiene como máximo 2 vecinos (cadena).")
                           .in(l));
            return;
        }
    }
    if (ends != 2 || inner != n - 2)
        out.append(with("Bus = Kette: genau 2 Enden (1 Nachbar), Rest mit 2 Nachbarn.",
                        "Bus = chain: exactly 2 ends (1 neighbor), the rest with 2 neighbors.",
                        "Bus = cadena: exactamente 2 extremos (1 vecino), el resto con 2 vecinos.")
                       .in(l));
    // Every connection adds to the degree of both its ends, so half the sum is the number of
    // linked pairs. A closed ring of 4 has sum 8, thus 4 pairs instead of 3, and no ends, so it
    // gets both messages.
    if (degreeSum / 2 != n - 1)
        out.append(with("Falsche Anzahl Verbindungen für eine Kette.", "Wrong number of links for a chain.",
                        "Número incorrecto de enlaces para una cadena.")
                       .in(l));
}

// Degree 2 everywhere also holds for two separate rings of three; the connectivity test in check
// is what rules those out.
void _checkRing(const Graph &g, const QString &l, QStringList &out)
{
    const qsizetype n = g.ids.size();
    if (n < 3) {
        out.append(with("Ein Ring braucht mindestens 3 Geräte.", "A ring needs at least 3 devices.",
                        "Un anillo necesita al menos 3 dispositivos.")
                       .in(l));
        return;
    }
    for (const QString &id : g.ids) {
        if (g.degree(id) != 2) {
            out.append(with("Im Ring hat jedes Gerät genau 2 Nachbarn.", "In a ring each device has exactly 2 neighbors.",
                            "En un anillo cada dispositivo tiene exactamente 2 vecinos.")
                           .in(l));
            return;
        }
    }
    // Degrees count distinct neighbours, so a ring of 4 with one cable doubled still has degree 2
    // everywhere. Its 5 cables against 4 devices reveal it here.
    if (g.cableCount != n)
        out.append(LocalizedText{"Ein Ring braucht genau so viele Kabel wie Geräte (" + num(n) + ").",
                                 "A ring needs exactly as many cables as devices (" + num(n) + ").",
                                 "Un anillo necesita exactamente tantos cables como dispositivos (" + num(n) + ")."}
                       .in(l));
}

// A connected graph with n devices and n − 1 cables has no loop, so the cable count here and the
// connectivity test in check together establish a tree. One switch and 4 PCs therefore need 4
// cables.
void _checkBaum(const Graph &g, const QString &l, QStringList &out)
{
    const qsizetype n = g.ids.size();
    if (g.cableCount != n - 1)
        out.append(LocalizedText{"Baum: zusammenhängend ohne Schleife → " + num(n - 1) + " Kabel.",
                                 "Tree: connected with no loop → " + num(n - 1) + " cables.",
                                 "Árbol: conexo sin bucle → " + num(n - 1) + " cables."}
                       .in(l));
    // Any device may be the branching point, a PC as well as the switch. A plain chain passes the
    // cable count but has no degree above 2, so it fails here.
    const bool branches = std::any_of(g.ids.cbegin(), g.ids.cend(), [&](const QString &id) { return g.degree(id) >= 3; });
    if (!branches)
        out.append(with("Das ist eher eine Kette. Ein Baum braucht eine Verzweigung (mind. ein Gerät mit 3 Verbindungen).",
                        "That is more like a chain. A tree needs a branch (at least one device with 3 links).",
                        "Eso parece más una cadena. Un árbol necesita una ramificación (al menos un dispositivo con 3 "
                        "enlaces).")
                       .in(l));
}

void _checkMesh(const Graph &g, const QString &l, QStringList &out)
{
    const qsizetype n = g.ids.size();
    const qsizetype required = n * (n - 1) / 2;
    if (g.cableCount != required)
        out.append(LocalizedText{"Vollvermascht: jedes mit jedem → " + num(required) + " Kabel (aktuell " +
                                     num(g.cableCount) + ").",
                                 "Full mesh: every device to every other → " + num(required) + " cables (currently " +
                                     num(g.cableCount) + ").",
                                 "Malla completa: cada uno con todos → " + num(required) + " cables (actualmente " +
                                     num(g.cableCount) + ")."}
                       .in(l));
    // The total alone is not enough: 4 PCs with 6 cables, one of them doubled, leave some pair
    // unlinked. The devices of that pair then have degree 2 instead of 3. One message is enough,
    // so the loop stops at the first.
    for (const QString &id : g.ids) {
        if (g.degree(id) != n - 1) {
            out.append(with("Jedes Gerät muss mit allen anderen verbunden sein.",
                            "Every device must be connected to all others.",
                            "Cada dispositivo debe estar conectado a todos los demás.")
                           .in(l));
            return;
        }
    }
}

} // namespace

// Rules don't stop each other: a wrong PC count, a router and a broken shape each add their own
// message, so the learner sees them together. An empty board is the exception and gets a single
// message.
TopologyCheckResult TopologyChecker::check(const NetDeviceMap &devices, const QString &language,
                                           const QList<NetLink> &links, const TopologyTask &task)
{
    const QString &l = language;
    QStringList pcs;
    QStringList switches;
    int routers = 0;
    int hubs = 0;
    for (const NetDevice &d : devices) {
        switch (d.type) {
        case NetDeviceType::pc: pcs.append(d.id); break;
        case NetDeviceType::switchDevice: switches.append(d.id); break;
        case NetDeviceType::router: ++routers; break;
        case NetDeviceType::hub: ++hubs; break;
        }
    }
    // Returning here means the graph helpers below work with at least one device.
    if (devices.isEmpty())
        return {false, {with("Noch keine Geräte platziert.", "No devices placed yet.", "Aún no hay dispositivos colocados.")
                            .in(l)}};

    QStringList out;
    if (routers > 0)
        out.append(with("Für diese Aufgabe keine Router verwenden.", "Do not use routers for this task.",
                        "No uses routers en esta tarea.")
                       .in(l));
    if (hubs > 0)
        out.append(with("Für diese Aufgabe keinen Hub verwenden.", "Do not use a hub for this task.",
                        "No uses un hub en esta tarea.")
                       .in(l));
    if (task.pcCount != pcs.size())
        out.append(LocalizedText{"Erwartet: " + num(task.pcCount) + " PCs (aktuell " + num(pcs.size()) + ").",
                                 "Expected: " + num(task.pcCount) + " PCs (currently " + num(pcs.size()) + ").",
                                 "Esperado: " + num(task.pcCount) + " PCs (actualmente " + num(pcs.size()) + ")."}
                       .in(l));
    if (task.switchCount != switches.size())
        out.append(LocalizedText{"Erwartet: " + num(task.switchCount) + " Switch(es) (aktuell " + num(switches.size()) + ").",
                                 "Expected: " + num(task.switchCount) + " switch(es) (currently " + num(switches.size()) +
                                     ").",
                                 "Esperado: " + num(task.switchCount) + " switch(es) (actualmente " +
                                     num(switches.size()) + ")."}
                       .in(l));

    // Routers and hubs are part of the graph too, although the task excludes them. They take part
    // in the degree and size rules and may cause further messages.
    const Graph g = _adjacency(devices, links);
    if (!_isConnected(g))
        out.append(with("Netz ist nicht zusammenhängend – alle Geräte müssen verbunden sein.",
                        "Network is not connected – all devices must be linked.",
                        "La red no está conexa – todos los dispositivos deben estar enlazados.")
                       .in(l));
    // The shape rules come after the connectivity test and assume its message is already in the
    // list; bus, ring and tree would accept some split networks on their own.
    switch (task.kind) {
    case TopologyKind::stern: _checkStern(g, switches, l, out); break;
    case TopologyKind::bus: _checkBus(g, l, out); break;
    case TopologyKind::ring: _checkRing(g, l, out); break;
    case TopologyKind::baum: _checkBaum(g, l, out); break;
    case TopologyKind::mesh: _checkMesh(g, l, out); break;
    }
    if (out.isEmpty())
        return {true, {with("Topologie stimmt – gut gebaut!", "Topology correct – well built!",
                            "Topología correcta – ¡bien construida!")
                           .in(l)}};
    return {false, out};
}

// --- model answer ----------------------------------------------------------------------------

TopologySolutionLayout TopologySolutionBuilder::build(const TopologyTask &task, double width, double height)
{
    constexpr double kMargin = 28;
    constexpr double kOffsetX = 36;
    constexpr double kOffsetY = 30;
    // A side below 80 is treated as not yet usable and replaced by a default. This also keeps the
    // clamping range below valid: at width 80 it runs from 28 to 52, while under 56 its lower
    // bound would exceed its upper one, which std::clamp doesn't permit.
    const double w = width < 80 ? 480 : width;
    const double h = height < 80 ? 360 : height;
    const double cx = w / 2;
    const double cy = h / 2;

    TopologySolutionLayout out;
    QHash<NetDeviceType, int> perType;
    // The id number runs across all types while the name number runs per type. Counting from 0, a
    // star with 3 PCs has a switch id ending in _1 and PC ids ending in _2 to _4, yet the PCs are
    // named 1 to 3.
    const auto add = [&](NetDeviceType type, double x, double y) {
        ++out.idSeq;
        const QString id = enumName(type) + u'_' + QString::number(out.idSeq);
        const int nth = ++perType[type];
        out.devices.insert(NetDevice(id, NetDevice::defaultName(type) + QString::number(nth), type));
        out.positions.emplace_back(id, QPointF(std::clamp(x, kMargin, w - kMargin), std::clamp(y, kMargin, h - kMargin)));
        return id;
    };
    // On the default 480 × 360 area the radius is 360 · 0.34 = 122.4. The first PC's y is then 180
    // − 122.4 − 30 = 27.6, which the clamp in add raises to 28.
    const auto pcsOnCircle = [&](int count, double radiusFactor = 0.34) {
        const double r = std::min(w, h) * radiusFactor;
        QStringList ids;
        for (int i = 0; i < count; ++i) {
            // The first at the top, then clockwise (y grows downwards).
            const double angle = i * 2 * std::numbers::pi / count - std::numbers::pi / 2;
            ids.append(add(NetDeviceType::pc, r * std::cos(angle) + cx - kOffsetX, r * std::sin(angle) + cy - kOffsetY));
        }
        return ids;
    };

    const int p = task.pcCount;
    switch (task.kind) {
    case TopologyKind::stern:
    case TopologyKind::baum: {
        // A star also satisfies the tree rule.
        const QString centre = add(NetDeviceType::switchDevice, cx - kOffsetX, cy - kOffsetY);
        for (const QString &pc : pcsOnCircle(p))
            out.links.append(NetLink::between(centre, pc));
        break;
    }
    case TopologyKind::ring: {
        const QStringList pcs = pcsOnCircle(p);
        // The remainder closes the ring: with 4 PCs the last step links index 3 to index 0. That
        // makes as many cables as devices, which _checkRing demands.
        for (int i = 0; i < p; ++i)
            out.links.append(NetLink::between(pcs.at(i), pcs.at((i + 1) % p)));
        break;
    }
    case TopologyKind::bus: {
        QStringList pcs;
        for (int i = 0; i < p; ++i) {
            // Spreads the PCs evenly from t = 0 to t = 1; a single PC is centred, because p − 1
            // would otherwise divide by zero. At width 480, five PCs get x = −8, 98, 204, 310 and
            // 416, and the first is clamped to 28.
            const double t = p == 1 ? 0.5 : double(i) / (p - 1);
            pcs.append(add(NetDeviceType::pc, t * (w - 56) + kMargin - kOffsetX, cy - kOffsetY));
        }
        // Stops one PC early, giving p − 1 cables and leaving the two ends with one neighbour
        // each.
        for (int i = 0; i + 1 < p; ++i)
            out.links.append(NetLink::between(pcs.at(i), pcs.at(i + 1)));
        break;
    }
    case TopologyKind::mesh: {
        const QStringList pcs = pcsOnCircle(p, 0.3);
        for (int i = 0; i < p; ++i) {
            // Starting at i + 1 visits each pair once and never links a PC to itself: 4 PCs give 3
            // + 2 + 1 = 6 cables, the number _checkMesh expects.
            for (int j = i + 1; j < p; ++j)
                out.links.append(NetLink::between(pcs.at(i), pcs.at(j)));
        }
        break;
    }
    }
    return out;
}

// --- board -----------------------------------------------------------------------------------

namespace {

// Keeps a node's top-left corner where the whole node fits. On a canvas smaller than a node the
// upper limit would turn negative and make the clamp range invalid, so it is held at 0 and the
// node sits at the edge.
QPointF clampCorner(QPointF corner, QSizeF canvas)
{
    return {std::clamp(corner.x(), 0.0, std::max(0.0, canvas.width() - TopologyBoard::kNodeWidth)),
            std::clamp(corner.y(), 0.0, std::max(0.0, canvas.height() - TopologyBoard::kNodeHeight))};
}

// A state that went through the UI layer holds every number as a double; the document
// readers want whole numbers as integers.
nlohmann::ordered_json wholeNumbers(nlohmann::ordered_json j)
{
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // Only finite values without a fraction are converted: 3.0 becomes 3 while 3.5 stays. The
        // bound lies below 2^53, about 9.007e15, so the value is exact as a double and fits the
        // 64-bit integer.
        if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 9e15)
            return static_cast<std::int64_t>(d);
        return j;
    }
    // Arrays and objects are rewritten child by child, so numbers at any depth are converted while
    // keys and their order stay as they are.
    if (j.is_structured()) {
        for (auto &child : j)
            child = wholeNumbers(child);
    }
    return j;
}

// The positions are a list used like a map. An existing entry is changed in place, so moving a
// device keeps its place in the order and an id doesn't get a second entry.
void setPosition(NetPositions &positions, const QString &id, QPointF at)
{
    for (auto &entry : positions) {
        if (entry.first == id) {
            entry.second = at;
            return;
        }
    }
    positions.emplace_back(id, at);
}

} // namespace

// Shifts each suggested point by the number of devices so that new ones don't land exactly on top
// of each other: (40, 40) on an empty board, (76, 64) with three devices. The point repeats when
// the device count does.
QPointF TopologyBoard::cascadePoint() const
{
    const double k = double(devices.size());
    return {40 + 12 * k, 40 + 8 * k};
}

QString TopologyBoard::add(NetDeviceType type, QPointF point, QSizeF canvas)
{
    // Counted before the insertion, so the new name gets this number plus one. With PCs 1, 2 and 3
    // on the board, deleting 1 and adding another gives the number 3 a second time.
    int sameType = 0;
    for (const NetDevice &d : devices)
        sameType += d.type == type ? 1 : 0;
    ++idSeq;
    // Identifiers never repeat within a task; names may after a deletion.
    const QString id = enumName(type) + u'_' + QString::number(idSeq);
    devices.insert(NetDevice(id, NetDevice::defaultName(type) + QString::number(sameType + 1), type));
    // The point is the horizontal middle of the new node, while positions hold its top-left
    // corner; hence the subtraction before clamping.
    setPosition(positions, id, clampCorner(point - QPointF(kNodeWidth / 2, 39), canvas));
    return id;
}

// An id without a stored position gives (0, 0), so move shifts such a device from the origin.
QPointF TopologyBoard::positionOf(const QString &id) const
{
    for (const auto &entry : positions) {
        if (entry.first == id)
            return entry.second;
    }
    return {};
}

// The delta is added to the stored, already clamped corner. A corner at x = 5 moved by −20 stops
// at 0, and the 15 that were cut off are not remembered for the next move.
void TopologyBoard::move(const QString &id, QPointF delta, QSizeF canvas)
{
    if (!devices.contains(id))
        return;
    setPosition(positions, id, clampCorner(positionOf(id) + delta, canvas));
}

// The first tap remembers a device and the second decides: the same device cancels, an already
// linked one loses its cable, and another gets a new one. A tap on an unknown id changes nothing,
// not even a started cable.
TopologyBoard::CableTap TopologyBoard::tapInCableMode(const QString &id)
{
    if (!devices.contains(id))
        return CableTap::none;
    if (!linkFrom) {
        linkFrom = id;
        return CableTap::started;
    }
    // The id is copied before the reset, which destroys the stored string. Resetting ahead of the
    // decisions means that each outcome of a second tap leaves the board ready for a new cable.
    const QString from = *linkFrom;
    linkFrom.reset();
    if (from == id)
        return CableTap::cancelled;
    for (qsizetype i = 0; i < links.size(); ++i) {
        if (links.at(i).connects(from, id)) {
            links.removeAt(i);
            return CableTap::removed;
        }
    }
    links.append(NetLink::between(from, id));
    return CableTap::added;
}

// Everything that refers to the id goes with the device, including a cable just started from it; a
// leftover cable would still count in the checker. idSeq stays as it is, so the id isn't handed
// out again.
bool TopologyBoard::remove(const QString &id)
{
    if (!devices.remove(id))
        return false;
    std::erase_if(positions, [&](const auto &entry) { return entry.first == id; });
    links.removeIf([&](const NetLink &l) { return l.aId == id || l.bId == id; });
    if (linkFrom == id)
        linkFrom.reset();
    return true;
}

// idSeq is deliberately left out: ids keep counting up after the board is emptied, and restore
// falls back on the present value when the stored one is unusable.
void TopologyBoard::clear()
{
    devices.clear();
    positions.clear();
    links.clear();
    linkFrom.reset();
}

int TopologyBoard::pcCount() const
{
    return int(std::count_if(devices.begin(), devices.end(), [](const NetDevice &d) { return d.isPc(); }));
}

// The wording is German whatever the language, for instance "bus: 4 PCs, 3 Kabel".
QString TopologyBoard::summary(TopologyKind kind) const
{
    return TopologyKindX::name(kind) + QStringLiteral(": ") + QString::number(pcCount()) + QStringLiteral(" PCs, ") +
           QString::number(links.size()) + QStringLiteral(" Kabel");
}

// Ordered JSON keeps devices, positions and fields in the order written here. A cable started but
// not finished is not saved, and the kind comes from the caller, since the board doesn't hold it.
nlohmann::ordered_json TopologyBoard::toState(TopologyKind kind) const
{
    using nlohmann::ordered_json;
    ordered_json list = ordered_json::array();
    for (const NetDevice &d : devices)
        list.push_back(d.toJson());
    ordered_json at = ordered_json::object();
    for (const auto &[id, p] : positions)
        at[json::toStdString(id)] = ordered_json{{"dx", p.x()}, {"dy", p.y()}};
    ordered_json cables = ordered_json::array();
    for (const NetLink &l : links)
        cables.push_back(l.toJson());
    return {{"kind", json::toStdString(TopologyKindX::name(kind))},
            {"devices", list},
            {"positions", at},
            {"links", cables},
            {"idSeq", idSeq}};
}

// Replaces the board with a stored state and tolerates gaps: a part that is absent or of the wrong
// type stays empty. Devices must be read before positions, because the order of the positions is
// taken from them.
void TopologyBoard::restore(const QVariantMap &state)
{
    clear();
    const QVariant storedDevices = state.value(QStringLiteral("devices"));

    if (storedDevices.typeId() == QMetaType::QVariantList) {
        for (const QVariant &entry : storedDevices.toList()) {
            if (entry.typeId() != QMetaType::QVariantMap)
                continue;
            try {
                devices.insert(NetDevice::fromJson(wholeNumbers(json::fromVariantMap(entry.toMap()))));
            } catch (const json::ReadError &) {
                // A device with an ill-typed field is left out; the rest still shows.
            }
        }
    }
    const QVariant storedPositions = state.value(QStringLiteral("positions"));
    if (storedPositions.typeId() == QMetaType::QVariantMap) {
        // The map arrives sorted by key: the devices' order comes first again.
        const QVariantMap map = storedPositions.toMap();
        QStringList keys;
        for (const NetDevice &d : devices) {
            if (map.contains(d.id))
                keys.append(d.id);
        }
        // Positions whose device is absent, for example because it was left out above, are still
        // kept and follow after the others in key order.
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (!devices.contains(it.key()))
                keys.append(it.key());
        }
        for (const QString &key : keys) {
            const QVariant value = map.value(key);
            if (value.typeId() != QMetaType::QVariantMap)
                continue;
            const QVariantMap p = value.toMap();
            // A coordinate that is absent, not convertible or not finite becomes 0, so one bad
            // number doesn't cost the whole entry. No canvas size is known here, so positions are
            // taken without clamping.
            const auto coord = [&](const QString &name) {
                bool ok = false;
                const double v = p.value(name).toDouble(&ok);
                return ok && std::isfinite(v) ? v : 0.0;
            };
            setPosition(positions, key, {coord(QStringLiteral("dx")), coord(QStringLiteral("dy"))});
        }
    }
    // Cables are taken over without checking that their devices exist; _adjacency leaves such
    // cables out of the neighbours but counts them. An unreadable cable is dropped on its own.
    const QVariant storedLinks = state.value(QStringLiteral("links"));
    if (storedLinks.typeId() == QMetaType::QVariantList) {
        for (const QVariant &entry : storedLinks.toList()) {
            if (entry.typeId() != QMetaType::QVariantMap)
                continue;
            try {
                links.append(NetLink::fromJson(wholeNumbers(json::fromVariantMap(entry.toMap()))));
            } catch (const json::ReadError &) {
            }
        }
    }
    const QVariant seq = state.value(QStringLiteral("idSeq"));
    bool ok = false;
    const double value = seq.toDouble(&ok);
    const bool numeric = seq.typeId() != QMetaType::QString && seq.typeId() != QMetaType::Bool && !seq.isNull();
    if (ok && numeric && std::isfinite(value) && std::abs(value) < 1e9)
        idSeq = int(std::trunc(value));
}

// idSeq must come along with the devices, or the next add could reuse an id of the layout. The
// started cable is dropped because it refers to a device of the replaced board.
void TopologyBoard::apply(const TopologySolutionLayout &layout)
{
    devices = layout.devices;
    positions = layout.positions;
    links = layout.links;
    idSeq = layout.idSeq;
    linkFrom.reset();
}
