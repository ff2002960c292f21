/*
 * Holds a catalogue of IT abbreviations grouped by topic and offers counting, searching and
 * translated topic headings. The catalogue is built once on first use and then handed out
 * read-only. A search walks it and returns a reduced copy in the same shape, so countOf works on
 * the full list and on a result alike. Translated titles and subtitles sit in a second table
 * joined to the catalogue by topic id, and the catalogue's own German text is used where that
 * table has no row. The search takes its headings through functions passed in by the caller, so it
 * doesn't depend on a language itself.
 */
#include "modules/tools/models/it_abbreviations.h"
#include <nlohmann/json.hpp>

// The long forms and notes are the same in every language.
namespace {

// Keeps the table below to one short call per entry. The note is optional; few entries have one.
ItAbbreviation e(const char *abbreviation, const char *expansion, const char *note = "")
{
    // The source strings contain characters outside ASCII, such as the dashes in the long form of
    // RSA and the umlauts in German terms, so they are decoded as UTF-8.
    return {QString::fromUtf8(abbreviation), QString::fromUtf8(expansion), QString::fromUtf8(note)};
}

// Returns the topics in the order in which topics() and search() pass them on. Each topic consists
// of an id, a German title, a German subtitle and its entries.
QList<ItAbbreviationTopic> buildCatalog()
{
    // The ids link each topic to its row in topicTexts, so an id changed here must be changed
    // there too, or the topic loses its translations. An abbreviation may stand under several
    // topics: VPN is listed under both "netzwerk" and "sicherheit", and UEFI under both "hardware"
    // and "betriebssysteme". Such entries are independent copies, so a correction has to be made
    // in each place.
    return {
        {QStringLiteral("netzwerk"), QStringLiteral("Netzwerk & Internet"), QStringLiteral("Protokolle, Adressen, Infrastruktur"),
         {
             e("IP", "Internet Protocol"),
             e("IPv4", "Internet Protocol Version 4"),
             e("IPv6", "Internet Protocol Version 6"),
             e("TCP", "Transmission Control Protocol"),
             e("UDP", "User Datagram Protocol"),
             e("HTTP", "Hypertext Transfer Protocol"),
             e("HTTPS", "Hypertext Transfer Protocol Secure"),
             e("FTP", "File Transfer Protocol"),
             e("SFTP", "SSH File Transfer Protocol"),
             e("SMTP", "Simple Mail Transfer Protocol"),
             e("POP3", "Post Office Protocol Version 3"),
             e("IMAP", "Internet Message Access Protocol"),
             e("DNS", "Domain Name System"),
             e("DHCP", "Dynamic Host Configuration Protocol"),
             e("NAT", "Network Address Translation"),
             e("PAT", "Port Address Translation"),
             e("VPN", "Virtual Private Network"),
             e("LAN", "Local Area Network"),
             e("WAN", "Wide Area Network"),
             e("WLAN", "Wireless Local Area Network"),
             e("MAN", "Metropolitan Area Network"),
             e("SSID", "Service Set Identifier"),
             e("MAC", "Media Access Control", "auch: Hardwareadresse"),
             e("ARP", "Address Resolution Protocol"),
             e("ICMP", "Internet Control Message Protocol"),
             e("TTL", "Time to Live"),
             e("MTU", "Maximum Transmission Unit"),
             e("CIDR", "Classless Inter-Domain Routing"),
             e("VLAN", "Virtual Local Area Network"),
             e("QoS", "Quality of Service"),
             e("ISP", "Internet Service Provider"),
             e("CDN", "Content Delivery Network"),
             e("URL", "Uniform Resource Locator"),
             e("URI", "Uniform Resource Identifier"),
             e("API", "Application Programming Interface"),
             e("REST", "Representational State Transfer"),
             e("SOAP", "Simple Object Access Protocol"),
             e("JSON", "JavaScript Object Notation"),
             e("XML", "Extensible Markup Language"),
             e("HTML", "Hypertext Markup Language"),
             e("CSS", "Cascading Style Sheets"),
             e("WWW", "World Wide Web"),
             e("SSH", "Secure Shell"),
             e("Telnet", "Teletype Network"),
             e("SNMP", "Simple Network Management Protocol"),
             e("NTP", "Network Time Protocol"),
             e("BGP", "Border Gateway Protocol"),
             e("OSPF", "Open Shortest Path First"),
             e("STP", "Spanning Tree Protocol"),
             e("PoE", "Power over Ethernet"),
             e("RJ45", "Registered Jack 45"),
             e("NIC", "Network Interface Card"),
             e("DNSSEC", "Domain Name System Security Extensions"),
             e("DoH", "DNS over HTTPS"),
             e("mDNS", "Multicast DNS"),
             e("IoT", "Internet of Things"),
         }},
        {QStringLiteral("sicherheit"), QStringLiteral("Sicherheit & Kryptografie"), QStringLiteral("Schutz, Verschlüsselung, Authentifizierung"),
         {
             e("CIA", "Confidentiality, Integrity, Availability"),
             e("AAA", "Authentication, Authorization, Accounting"),
             e("ACL", "Access Control List"),
             e("AES", "Advanced Encryption Standard"),
             e("RSA", "Rivest–Shamir–Adleman"),
             e("SHA", "Secure Hash Algorithm"),
             e("MD5", "Message Digest 5", "veraltet / unsicher"),
             e("TLS", "Transport Layer Security"),
             e("SSL", "Secure Sockets Layer", "Vorgänger von TLS"),
             e("PKI", "Public Key Infrastructure"),
             e("CA", "Certificate Authority"),
             e("CSR", "Certificate Signing Request"),
             e("MFA", "Multi-Factor Authentication"),
             e("2FA", "Two-Factor Authentication"),
             e("OTP", "One-Time Password"),
             e("TOTP", "Time-based One-Time Password"),
             e("SSO", "Single Sign-On"),
             e("SAML", "Security Assertion Markup Language"),
             e("OAuth", "Open Authorization"),
             e("OIDC", "OpenID Connect"),
             e("JWT", "JSON Web Token"),
             e("IDS", "Intrusion Detection System"),
             e("IPS", "Intrusion Prevention System"),
             e("SIEM", "Security Information and Event Management"),
             e("SOC", "Security Operations Center"),
             e("VPN", "Virtual Private Network"),
             e("WAF", "Web Application Firewall"),
             e("XSS", "Cross-Site Scripting"),
             e("CSRF", "Cross-Site Request Forgery"),
             e("SQLi", "SQL Injection"),
             e("DDoS", "Distributed Denial of Service"),
             e("DoS", "Denial of Service"),
             e("MITM", "Man-in-the-Middle"),
             e("CVE", "Common Vulnerabilities and Exposures"),
             e("CVSS", "Common Vulnerability Scoring System"),
             e("GDPR", "General Data Protection Regulation", "DSGVO"),
             e("DSGVO", "Datenschutz-Grundverordnung"),
             e("BSI", "Bundesamt für Sicherheit in der Informationstechnik"),
             e("HSM", "Hardware Security Module"),
             e("TPM", "Trusted Platform Module"),
             e("PAM", "Privileged Access Management"),
             e("IAM", "Identity and Access Management"),
             e("Zero Trust", "Zero Trust Security Model"),
         }},
        {QStringLiteral("hardware"), QStringLiteral("Hardware & Systeme"), QStringLiteral("Rechner, Speicher, Schnittstellen"),
         {
             e("CPU", "Central Processing Unit"),
             e("GPU", "Graphics Processing Unit"),
             e("RAM", "Random Access Memory"),
             e("ROM", "Read-Only Memory"),
             e("SSD", "Solid State Drive"),
             e("HDD", "Hard Disk Drive"),
             e("NVMe", "Non-Volatile Memory Express"),
             e("SATA", "Serial AT Attachment"),
             e("PCIe", "Peripheral Component Interconnect Express"),
             e("USB", "Universal Serial Bus"),
             e("BIOS", "Basic Input/Output System"),
             e("UEFI", "Unified Extensible Firmware Interface"),
             e("OS", "Operating System"),
             e("RAID", "Redundant Array of Independent Disks"),
             e("NAS", "Network Attached Storage"),
             e("SAN", "Storage Area Network"),
             e("UPS", "Uninterruptible Power Supply"),
             e("PSU", "Power Supply Unit"),
             e("SoC", "System on a Chip"),
             e("IoT", "Internet of Things"),
             e("LCD", "Liquid Crystal Display"),
             e("OLED", "Organic Light-Emitting Diode"),
             e("DPI", "Dots per Inch"),
             e("PPI", "Pixels per Inch"),
             e("HDMI", "High-Definition Multimedia Interface"),
             e("VGA", "Video Graphics Array"),
             e("ALU", "Arithmetic Logic Unit"),
             e("DMA", "Direct Memory Access"),
             e("IRQ", "Interrupt Request"),
             e("POST", "Power-On Self-Test"),
         }},
        {QStringLiteral("software"), QStringLiteral("Software & Programmierung"), QStringLiteral("Entwicklung, Sprachen, Architektur"),
         {
             e("IDE", "Integrated Development Environment"),
             e("SDK", "Software Development Kit"),
             e("CLI", "Command-Line Interface"),
             e("GUI", "Graphical User Interface"),
             e("UI", "User Interface"),
             e("UX", "User Experience"),
             e("OOP", "Object-Oriented Programming"),
             e("FP", "Functional Programming"),
             e("DRY", "Don't Repeat Yourself"),
             e("KISS", "Keep It Simple, Stupid"),
             e("SOLID", "SOLID-Prinzipien (OOP-Design)"),
             e("MVC", "Model-View-Controller"),
             e("MVVM", "Model-View-ViewModel"),
             e("CRUD", "Create, Read, Update, Delete"),
             e("CI/CD", "Continuous Integration / Continuous Delivery"),
             e("DevOps", "Development + Operations"),
             e("Git", "Globally / Distributed Version Control", "Name des Systems"),
             e("PR", "Pull Request"),
             e("MR", "Merge Request"),
             e("JVM", "Java Virtual Machine"),
             e("JDK", "Java Development Kit"),
             e("JRE", "Java Runtime Environment"),
             e("JIT", "Just-in-Time Compilation"),
             e("AOT", "Ahead-of-Time Compilation"),
             e("GC", "Garbage Collection"),
             e("Regex", "Regular Expression"),
             e("UML", "Unified Modeling Language"),
             e("ER", "Entity-Relationship"),
             e("BPMN", "Business Process Model and Notation"),
             e("TDD", "Test-Driven Development"),
             e("BDD", "Behavior-Driven Development"),
             e("QA", "Quality Assurance"),
             e("SaaS", "Software as a Service"),
             e("PaaS", "Platform as a Service"),
             e("IaaS", "Infrastructure as a Service"),
             e("BaaS", "Backend as a Service"),
             e("npm", "Node Package Manager"),
             e("YAML", "YAML Ain't Markup Language"),
             e("TOML", "Tom's Obvious, Minimal Language"),
         }},
        {QStringLiteral("datenbanken"), QStringLiteral("Datenbanken & Daten"), QStringLiteral("SQL, Speicherung, Analyse"),
         {
             e("DB", "Database / Datenbank"),
             e("DBMS", "Database Management System"),
             e("RDBMS", "Relational Database Management System"),
             e("SQL", "Structured Query Language"),
             e("NoSQL", "Not only SQL"),
             e("ACID", "Atomicity, Consistency, Isolation, Durability"),
             e("BASE", "Basically Available, Soft State, Eventual Consistency"),
             e("ORM", "Object-Relational Mapping"),
             e("DDL", "Data Definition Language"),
             e("DML", "Data Manipulation Language"),
             e("DCL", "Data Control Language"),
             e("TCL", "Transaction Control Language"),
             e("PK", "Primary Key"),
             e("FK", "Foreign Key"),
             e("NF", "Normalform", "z. B. 1NF, 2NF, 3NF"),
             e("ETL", "Extract, Transform, Load"),
             e("OLTP", "Online Transaction Processing"),
             e("OLAP", "Online Analytical Processing"),
             e("DWH", "Data Warehouse"),
             e("BI", "Business Intelligence"),
             e("CSV", "Comma-Separated Values"),
             e("ODBC", "Open Database Connectivity"),
             e("JDBC", "Java Database Connectivity"),
             e("CAP", "Consistency, Availability, Partition Tolerance"),
         }},
        {QStringLiteral("cloud"), QStringLiteral("Cloud, Server & Betrieb"), QStringLiteral("Hosting, Container, Monitoring"),
         {
             e("VM", "Virtual Machine"),
             e("VPS", "Virtual Private Server"),
             e("K8s", "Kubernetes"),
             e("CI", "Continuous Integration"),
             e("CD", "Continuous Delivery / Deployment"),
             e("IaC", "Infrastructure as Code"),
             e("SLA", "Service Level Agreement"),
             e("SLO", "Service Level Objective"),
             e("SLI", "Service Level Indicator"),
             e("HA", "High Availability"),
             e("DR", "Disaster Recovery"),
             e("RTO", "Recovery Time Objective"),
             e("RPO", "Recovery Point Objective"),
             e("DNS", "Domain Name System"),
             e("CDN", "Content Delivery Network"),
             e("LB", "Load Balancer"),
             e("AWS", "Amazon Web Services"),
             e("GCP", "Google Cloud Platform"),
             e("Azure", "Microsoft Azure Cloud Platform"),
             e("SRE", "Site Reliability Engineering"),
             e("Observability", "Logs, Metrics, Traces"),
             e("APM", "Application Performance Monitoring"),
             e("Cron", "Chronos / zeitgesteuerte Jobs"),
         }},
        {QStringLiteral("betriebssysteme"), QStringLiteral("Betriebssysteme & Windows/Linux"), QStringLiteral("Administration, Dateisysteme, Rechte"),
         {
             e("OS", "Operating System"),
             e("CLI", "Command-Line Interface"),
             e("GUI", "Graphical User Interface"),
             e("AD", "Active Directory"),
             e("LDAP", "Lightweight Directory Access Protocol"),
             e("GPO", "Group Policy Object"),
             e("NTFS", "New Technology File System"),
             e("FAT", "File Allocation Table"),
             e("ext4", "Fourth Extended File System"),
             e("POSIX", "Portable Operating System Interface"),
             e("PID", "Process Identifier"),
             e("UID", "User Identifier"),
             e("GID", "Group Identifier"),
             e("sudo", "Substitute User Do"),
             e("SSH", "Secure Shell"),
             e("RDP", "Remote Desktop Protocol"),
             e("VNC", "Virtual Network Computing"),
             e("PowerShell", "Windows Command Shell / Scripting"),
             e("BASH", "Bourne Again Shell"),
             e("WSL", "Windows Subsystem for Linux"),
             e("UEFI", "Unified Extensible Firmware Interface"),
             e("MBR", "Master Boot Record"),
             e("GPT", "GUID Partition Table"),
         }},
        {QStringLiteral("projekt"), QStringLiteral("Projekt & IT-Organisation"), QStringLiteral("Methoden, Rollen, Normen"),
         {
             e("PM", "Project Management / Projektmanagement"),
             e("ITIL", "IT Infrastructure Library"),
             e("ISO", "International Organization for Standardization"),
             e("Agile", "Agile Softwareentwicklung"),
             e("Scrum", "Agiles Framework"),
             e("Kanban", "Visuelles Workflow-System"),
             e("KPI", "Key Performance Indicator"),
             e("OKR", "Objectives and Key Results"),
             e("PoC", "Proof of Concept"),
             e("MVP", "Minimum Viable Product"),
             e("RFC", "Request for Comments", "auch: Request for Change"),
             e("RFI", "Request for Information"),
             e("RFP", "Request for Proposal"),
             e("SOP", "Standard Operating Procedure"),
             e("FAQ", "Frequently Asked Questions"),
             e("EOL", "End of Life"),
             e("EOS", "End of Support"),
             e("NDA", "Non-Disclosure Agreement"),
             e("TCO", "Total Cost of Ownership"),
             e("ROI", "Return on Investment"),
         }},
        {QStringLiteral("beruf"), QStringLiteral("Ausbildung & Berufe (DACH)"), QStringLiteral("Abschlüsse und Fachrichtungen"),
         {
             e("AE", "Anwendungsentwicklung"),
             e("FiSi", "Fachinformatiker Systemintegration"),
             e("FIAE", "Fachinformatiker Anwendungsentwicklung"),
             e("FISI", "Fachinformatiker Systemintegration"),
             e("IHK", "Industrie- und Handelskammer"),
             e("AP1", "Abschlussprüfung Teil 1"),
             e("AP2", "Abschlussprüfung Teil 2"),
             e("GA", "Gestreckte Abschlussprüfung"),
             e("PAL", "Prüfungsaufgaben- und Lehrmittelentwicklungsstelle"),
             e("IT", "Informationstechnologie"),
             e("IKT", "Informations- und Kommunikationstechnik"),
             e("BWL", "Betriebswirtschaftslehre"),
             e("WiInf", "Wirtschaftsinformatik"),
         }},
    };
}

} // namespace
// Gives out a reference to one shared list that lives until the program ends, so callers may keep
// references to its topics and entries.
const QList<ItAbbreviationTopic> &ItAbbreviationsCatalog::topics()
{
    // A local static is initialized on the first call, and C++ guarantees that this happens once
    // even if several threads arrive together. Later calls skip buildCatalog entirely.
    static const QList<ItAbbreviationTopic> catalog = buildCatalog();
    return catalog;
}

// Adds up the entries of the topics it is given, whether that is the whole catalogue or a search
// result. It counts listings, not distinct abbreviations: a search for "vpn" finds one entry in
// each of two topics and so counts 2.
int ItAbbreviationsCatalog::countOf(const QList<ItAbbreviationTopic> &topics)
{
    int n = 0;
    // The size of a QList is a qsizetype, hence the explicit narrowing to int. An empty list of
    // topics leaves the sum at 0.
    for (const ItAbbreviationTopic &t : topics)
        n += int(t.entries.size());
    return n;
}

// Counts again on each call, which costs one addition per topic. Abbreviations listed under
// several topics are included once for each.
int ItAbbreviationsCatalog::totalCount()
{
    return countOf(topics());
}

// Returns the topics that match the query, each with its matching entries, or with all of them
// when the heading itself matches. Upper and lower case make no difference. title and subtitle
// supply the headings as the user sees them; both may be called for each topic, so they must be
// callable whenever the query isn't blank. The catalogue itself is never changed, as the result is
// built from copies.
QList<ItAbbreviationTopic> ItAbbreviationsCatalog::search(const QString &query, const TopicText &title,
                                                          const TopicText &subtitle)
{
    // Only blanks at the ends are dropped. Those inside stay part of the query, so "access
    // control" has to appear in that form, and its words are not looked up separately.
    const QString q = query.trimmed().toLower();
    // A blank query means no filter. Returning the catalogue directly avoids taking it apart and
    // rebuilding it, and the copy is cheap because QList shares its data until one side is
    // modified.
    if (q.isEmpty())
        return topics();
    // Stays empty if nothing matches, so an empty list is the sign for no hits.
    QList<ItAbbreviationTopic> result;
    // Topics and entries are visited in catalogue order and appended, so a result keeps that
    // order. There is no ranking: an exact abbreviation doesn't move ahead of a match inside a
    // long form.
    for (const ItAbbreviationTopic &topic : topics()) {
        // The German title from the catalogue is tested along with the supplied texts, so
        // "netzwerk" finds the topic in any language. The German subtitle is not tested by itself
        // and only counts when the subtitle function returns it. A hit can thus depend on the
        // language: "protocol" occurs in the English subtitle of the network topic but not in the
        // German one.
        const bool topicHit = title(topic).toLower().contains(q) || subtitle(topic).toLower().contains(q)
                              || topic.title.toLower().contains(q);
        // Begins as the same topic without entries. Keeping the id matters, because the translated
        // headings of a result are looked up by it just as for the full catalogue.
        ItAbbreviationTopic kept{topic.id, topic.title, topic.subtitle, {}};
        for (const ItAbbreviation &entry : topic.entries) {
            // A heading hit keeps every entry without looking at its text; otherwise one matching
            // field is enough. "hardware" returns the whole hardware topic, but only some entries
            // elsewhere, among them MAC through its note and HSM through its long form. "dsgvo"
            // finds both GDPR, by its note, and DSGVO, by the abbreviation.
            if (topicHit || entry.abbreviation.toLower().contains(q) || entry.expansion.toLower().contains(q)
                || (!entry.note.isEmpty() && entry.note.toLower().contains(q)))
                kept.entries.append(entry);
        }
        // Topics left without entries are dropped, so a caller never gets a heading with nothing
        // below it. kept isn't used again in this round, so it can be moved instead of copied.
        if (!kept.entries.isEmpty())
            result.append(std::move(kept));
    }
    return result;
}

namespace {

// One row of translated headings for a catalogue topic, kept apart from the entries because those
// are the same in every language.
struct TopicTexts {
    // Must equal the id of a catalogue topic exactly, including case. The pointer refers to a
    // string literal, which exists for the whole run, so nothing has to own or free it.
    const char *id;
    // Filled in the order German, English, Spanish, here and in the subtitle. Swapping two of them
    // would compile without complaint and show the wrong language.
    LocalizedText title;
    LocalizedText subtitle;
};

// Builds the table once and returns the same list each time. textsOf gives out pointers into it,
// which stay valid because the list is constant and never grows after it is built.
const QList<TopicTexts> &topicTexts()
{
    // The German texts repeat the titles and subtitles of buildCatalog. When a heading is
    // reworded, both places need the change: this table feeds the display, while the search also
    // tests the title stored in the catalogue. A new topic needs a row here to be translated; the
    // order of the rows doesn't matter, since they are found by id.
    static const QList<TopicTexts> texts = {
        {"netzwerk", {"Netzwerk & Internet", "Network & Internet", "Red e Internet"},
         {"Protokolle, Adressen, Infrastruktur", "Protocols, addresses, infrastructure",
          "Protocolos, direcciones, infraestructura"}},
        {"sicherheit", {"Sicherheit & Kryptografie", "Security & cryptography", QString::fromUtf8("Seguridad y criptografía")},
         {QString::fromUtf8("Schutz, Verschlüsselung, Authentifizierung"), "Protection, encryption, authentication",
          QString::fromUtf8("Protección, cifrado, autenticación")}},
        {"hardware", {"Hardware & Systeme", "Hardware & systems", "Hardware y sistemas"},
         {"Rechner, Speicher, Schnittstellen", "Computers, storage, interfaces", "Ordenadores, almacenamiento, interfaces"}},
        {"software", {"Software & Programmierung", "Software & programming", QString::fromUtf8("Software y programación")},
         {"Entwicklung, Sprachen, Architektur", "Development, languages, architecture", "Desarrollo, lenguajes, arquitectura"}},
        {"datenbanken", {"Datenbanken & Daten", "Databases & data", "Bases de datos y datos"},
         {"SQL, Speicherung, Analyse", "SQL, storage, analysis", QString::fromUtf8("SQL, almacenamiento, análisis")}},
        {"cloud", {"Cloud, Server & Betrieb", "Cloud, servers & operations", "Nube, servidores y operaciones"},
         {"Hosting, Container, Monitoring", "Hosting, containers, monitoring", QString::fromUtf8("Hosting, contenedores, monitorización")}},
        {"betriebssysteme",
         {"Betriebssysteme & Windows/Linux", "Operating systems & Windows/Linux", "Sistemas operativos y Windows/Linux"},
         {"Administration, Dateisysteme, Rechte", "Administration, file systems, permissions",
          QString::fromUtf8("Administración, sistemas de archivos, permisos")}},
        {"projekt", {"Projekt & IT-Organisation", "Projects & IT organization", QString::fromUtf8("Proyectos y organización TI")},
         {"Methoden, Rollen, Normen", "Methods, roles, standards", QString::fromUtf8("Métodos, roles, normas")}},
        {"beruf", {"Ausbildung & Berufe (DACH)", "Training & careers (DACH)", QString::fromUtf8("Formación y profesiones (DACH)")},
         {QString::fromUtf8("Abschlüsse und Fachrichtungen"), "Qualifications and specializations",
          "Titulaciones y especialidades"}},
    };
    return texts;
}

// Looks up the row for a topic by its id and returns a pointer into the shared table, or null if
// there is none. The caller doesn't own the result and must test it. A plain walk is enough for a
// table of nine rows.
const TopicTexts *textsOf(const ItAbbreviationTopic &topic)
{
    for (const TopicTexts &t : topicTexts()) {
        // The ids are pure ASCII, so they can be compared as Latin-1 without first building a
        // QString. With duplicate ids the first row would win.
        if (topic.id == QLatin1String(t.id))
            return &t;
    }
    return nullptr;
}

} // namespace

// Because only the id is used to find the texts, this works for topics from the full catalogue and
// for the reduced ones that search returns. It has the two inputs a title function for search
// needs, once the language is fixed by the caller.
QString ItAbbreviationTopicL10n::localizedTitle(const ItAbbreviationTopic &topic, const QString &language)
{
    const TopicTexts *t = textsOf(topic);
    // A topic without a row falls back to the German title it carries, so a forgotten translation
    // shows up as German text and not as an empty heading.
    return t ? t->title.in(language) : topic.title;
}

// Follows the same lookup and fallback as the title, in a separate call. As both texts come from
// one row, a topic is either found for both or falls back for both.
QString ItAbbreviationTopicL10n::localizedSubtitle(const ItAbbreviationTopic &topic, const QString &language)
{
    const TopicTexts *t = textsOf(topic);
    return t ? t->subtitle.in(language) : topic.subtitle;
}
