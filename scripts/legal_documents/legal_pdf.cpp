// Writes an HTML text as an A4 PDF: the legal documents delivered with the program.
// Usage: veltaro_legal_pdf <input.html> <output.pdf>

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

// Writes one input file to one PDF. Exit status 2 means wrong arguments and 1 an input that cannot
// be opened, which is checked before the output is touched.
int main(int argc, char **argv)
{
    // Takes Qt's own options, such as -platform, out of argc and argv, so the count below sees the
    // two paths alone. The fonts need it to exist first.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <input.html> <output.pdf>\n", argv[0]);
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument doc;
    QFont font(QStringLiteral("Noto Sans"));
    font.setPointSizeF(10.5);
    doc.setDefaultFont(font);
    // Has to come before setHtml: a default style sheet applies only to HTML set after it.
    doc.setDefaultStyleSheet(QStringLiteral(
        "h1 { font-size: 20pt; } h2 { font-size: 13pt; margin-top: 14px; } p { margin-bottom: 6px; }"
        " .sub { color: #555555; } li { margin-bottom: 3px; }"));
    doc.setHtml(QString::fromUtf8(in.readAll()));

    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter);
    writer.setTitle(QStringLiteral("Auftragsverarbeitungsvertrag, Fassung 1.2"));
    writer.setCreator(QStringLiteral("Quorelle / IT – Tavorin"));
    doc.print(&writer);
    return 0;
}
