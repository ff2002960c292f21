/*
 * Builds the fixed, parameterless sentences of the bundle and decides which language a bundle
 * speaks. The constructor turns the concrete type of the localisation into a small number once,
 * and each sentence method hands its three literals to pick(), which chooses by that number.
 * forLanguage() is the way in for callers that hold only a language code: it normalises the code,
 * looks the localisation up and constructs from it. A new sentence needs all three translations
 * here, because the texts in this file bypass the localisation object.
 */
#include "net_ui_messages.h"

// The Spanish and English types are tested by dynamic_cast; whatever matches neither counts as
// German. A further localisation class would therefore get its own texts for the forwarded
// messages but German ones from pick(), until it is given a number here and a branch there.
NetUiMessages::NetUiMessages(const AppLocalizations &l10n)
    : m_l(&l10n),
      m_lang(dynamic_cast<const AppLocalizationsEs *>(&l10n)   ? 2
             : dynamic_cast<const AppLocalizationsEn *>(&l10n) ? 1
                                                               : 0)
{
}

NetUiMessages NetUiMessages::forLanguage(const QString &code)
{
    // The comparison is exact and case-sensitive, so "en" stays "en", while "EN", "en_US", "fr"
    // and an empty code all become "de" before the lookup.
    const QString lang = code == u"en" || code == u"es" ? code : QStringLiteral("de");
    return NetUiMessages(lookupAppLocalizations(lang));
}

QString NetUiMessages::pick(const char *de, const char *en, const char *es) const
{
    // The literals are decoded as UTF-8, which umlauts, accents and the dash need to survive.
    // German is the final branch, so it also covers a number other than 1 or 2.
    return QString::fromUtf8(m_lang == 2 ? es : m_lang == 1 ? en : de);
}

QString NetUiMessages::netConsolePingCancelled() const
{
    return pick("Ping abgebrochen.", "Ping cancelled.", "Ping cancelado.");
}

QString NetUiMessages::netConsolePingTargetNotPc() const
{
    return pick("Ping: Ziel muss ein PC sein.", "Ping: target must be a PC.", "Ping: el destino debe ser un PC.");
}

QString NetUiMessages::netConsoleNetworkStopped() const
{
    return pick("Netzwerk gestoppt.", "Network stopped.", "Red detenida.");
}

QString NetUiMessages::netConsoleNoDevices() const
{
    return pick("Keine Geräte im Netz.", "No devices on the network.", "No hay dispositivos en la red.");
}

QString NetUiMessages::netConsoleNoCables() const
{
    return pick("Keine Kabel – nichts zu starten.", "No cables – nothing to start.", "No hay cables – nada que iniciar.");
}

QString NetUiMessages::netConsoleNetworkStarted() const
{
    return pick("Netzwerk gestartet.", "Network started.", "Red iniciada.");
}

QString NetUiMessages::netConsoleNoDhcpClients() const
{
    return pick("Keine DHCP-Clients – Netzwerk läuft ohne Lease-Vergabe.",
                "No DHCP clients – network runs without lease assignment.",
                "Sin clientes DHCP – la red funciona sin asignación de leases.");
}

QString NetUiMessages::netConsoleNoBroadcast() const
{
    return pick("Kein Broadcast möglich (Kabel prüfen).", "Broadcast not possible (check cables).",
                "Broadcast no posible (revisa los cables).");
}

QString NetUiMessages::netConsoleReady() const
{
    return pick("Bereit – Netzwerk läuft. Signale nur bei Aktivität (z.\u202FB. Ping).",
                "Ready – network is running. Signals only on activity (e.g. Ping).",
                "Listo – la red está en marcha. Señales solo con actividad (p. ej. Ping).");
}

QString NetUiMessages::netConsoleRunningIdle() const
{
    return pick("Netzwerk läuft (warte auf Aktivität)", "Network running (waiting for activity)",
                "Red en marcha (esperando actividad)");
}

QString NetUiMessages::netSimDhcpNotPc() const
{
    return pick("Kein PC.", "Not a PC.", "No es un PC.");
}

QString NetUiMessages::netSimDhcpNoServer() const
{
    return pick("Kein erreichbarer DHCP-Server (PC/Router/L3-Switch mit DHCP + fester IP, L2 über Switch ok).",
                "No reachable DHCP server (PC/router/L3 switch with DHCP + static IP; L2 via switch is OK).",
                "No hay servidor DHCP alcanzable (PC/router/switch L3 con DHCP + IP fija; L2 por switch OK).");
}

QString NetUiMessages::netSimDnsHostnameMissing() const
{
    return pick("Hostname fehlt.", "Hostname missing.", "Falta el nombre de host.");
}

QString NetUiMessages::netSimDnsNotPc() const
{
    // Same wording as netSimDhcpNotPc(), but a separate message, so the DNS text can change
    // without touching the DHCP one.
    return pick("Kein PC.", "Not a PC.", "No es un PC.");
}

QString NetUiMessages::netSimDnsNoClientDns() const
{
    return pick("Kein DNS-Server am Client eingetragen.", "No DNS server set on the client.",
                "No hay servidor DNS configurado en el cliente.");
}

QString NetUiMessages::netSimPingDeviceNotFound() const
{
    return pick("Gerät nicht gefunden.", "Device not found.", "Dispositivo no encontrado.");
}

QString NetUiMessages::netSimPingOnlyPcs() const
{
    return pick("Ping nur zwischen PCs.", "Ping only between PCs.", "Ping solo entre PCs.");
}

QString NetUiMessages::netSimPingNeedsIpAndMask() const
{
    return pick("Beide PCs brauchen IP und Subnetzmaske.", "Both PCs need an IP and subnet mask.",
                "Ambos PCs necesitan IP y máscara de subred.");
}

QString NetUiMessages::netSimPingMaskMismatch() const
{
    return pick("Masken der PCs passen nicht zusammen.", "PC subnet masks do not match.",
                "Las máscaras de los PCs no coinciden.");
}

QString NetUiMessages::netSimPingNoL2Path() const
{
    return pick("Gleiches Netz, aber keine L2-Verbindung (Kabel/Switch).", "Same network, but no L2 path (cable/switch).",
                "Misma red, pero sin ruta L2 (cable/switch).");
}

QString NetUiMessages::netSimPingNoRouter() const
{
    return pick("Unterschiedliche Netze – kein passender Router/L3-Switch konfiguriert.",
                "Different networks – no matching router/L3 switch configured.",
                "Redes distintas – no hay router/switch L3 adecuado configurado.");
}
