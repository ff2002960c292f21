// Draws the two-page C# reference that the C#-only programming tasks show beside the editor.

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <iterator>

namespace {

// A section: its heading and lines; lines starting with "  " are code, the others prose.
struct Section {
    const char *title;
    // Owns no strings. The array behind the list lives as long as the Section it was
    // brace-initialised in, so a copy of a Section must not outlive the original.
    std::initializer_list<const char *> lines;
};

// Sections are printed from top to bottom in this order. Added lines must still fit the page's
// height, or main ends with status 1.
const Section pageOne[] = {
    {"Grundgerüst einer Aufgabe",
     {"  using System;", "  public class Loesung", "  {", "      public static int Summe(int[] zahlen)", "      {",
      "          int summe = 0;", "          return summe;", "      }", "  }",
      "Methoden sind static; der Rückgabetyp steht vor dem Namen, void gibt nichts zurück."}},
    {"Datentypen und Literale",
     {"  int zahl = 42;            // ganze Zahl, 32 Bit", "  long gross = 4294967294L; // ganze Zahl, 64 Bit",
      "  double wert = 1.5;        // Kommazahl mit Punkt", "  bool ok = true;           // true / false",
      "  char c = 'A';             // ein Zeichen", "  string text = \"Hallo\";   // Zeichenkette",
      "Umwandeln: (double)summe / anzahl, (long)Math.Pow(2, 32), int.Parse(\"42\"), zahl.ToString()"}},
    {"Operatoren",
     {"  +  -  *  /  %     7 / 2 == 3 (ganzzahlig), 7 / 2.0 == 3.5, 7 % 2 == 1",
      "  ==  !=  <  <=  >  >=", "  &&  (und)   ||  (oder)   !  (nicht)",
      "  x += 5;  x -= 1;  i++;  i--;", "  a << 8   (Bits nach links)   a | b   a & 1",
      "  bedingung ? wertWennWahr : wertWennFalsch"}},
    {"Verzweigungen",
     {"  if (temp >= 80)", "  {", "      status = \"kritisch\";", "  }", "  else if (temp >= 60)", "  {",
      "      status = \"warm\";", "  }", "  else", "  {", "      status = \"ok\";", "  }", "  switch (port)", "  {",
      "      case 80: return \"HTTP\";", "      default: return \"andere\";", "  }"}},
    {"Schleifen",
     {"  for (int i = 0; i < zahlen.Length; i++) { ... }", "  while (b != 0) { ... }",
      "  do { ... } while (bedingung);", "  foreach (int zahl in zahlen) { ... }",
      "break verlässt die Schleife, continue springt zum nächsten Durchlauf."}},
};

// Nothing wraps, so a sentence too long for one row is split into two entries by hand, as under
// "Typische Muster".
const Section pageTwo[] = {
    {"Arrays",
     {"  int[] zahlen = { 4, 7, 2 };       int[] leer = new int[5];",
      "  zahlen.Length   zahlen[0]   zahlen[zahlen.Length - 1]",
      "  int[] kopie = (int[])zahlen.Clone();   Array.Reverse(zeichen);",
      "  int[][] tabelle = ...;   tabelle[i][2] = raum;   tabelle.Length",
      "  int[,] feld = new int[8, 24];   feld[r, s]   feld.GetLength(0)",
      "Der erste Index ist 0, der letzte Length - 1."}},
    {"Listen (using System.Collections.Generic;)",
     {"  List<int> teiler = new List<int>();", "  teiler.Add(3);   teiler.Count   teiler[0]",
      "  int[] ergebnis = teiler.ToArray();"}},
    {"Zeichenketten",
     {"  text.Length   text[0]   text.Substring(0, 1)", "  text.ToLower()   text.ToUpper()   text.Trim()",
      "  string[] woerter = satz.Split(' ');   string.Join(\" \", woerter)",
      "  text.Contains(\"@\")   text.IndexOf(\"x\")   text.StartsWith(\"A\")",
      "  text.Replace(\"ä\", \"ae\")   char.IsLetterOrDigit(c)   new string(zeichen)",
      "  \"Min: \" + min + \" %\"      $\"Summe: {summe}\"      \"Zeile 1\\nZeile 2\"",
      "Strings vergleicht man mit ==; Groß- und Kleinschreibung zählt."}},
    {"Mathematik",
     {"  Math.Pow(2, 8)   Math.Sqrt(16)   Math.Abs(-3)", "  Math.Max(a, b)   Math.Min(a, b)   Math.Round(2.345, 2)"}},
    {"Typische Muster",
     {"Summe:   summe += wert;        Zähler:   if (wert > 0) anzahl++;",
      "Minimum/Maximum:   min = werte[0]; dann in der Schleife if (w < min) min = w;",
      "Tauschen:   int temp = a[j]; a[j] = a[j + 1]; a[j + 1] = temp;",
      "Durchschnitt:   (double)summe / anzahl   (vorher anzahl > 0 prüfen)",
      "Gruppenwechsel:   Schlüssel merken; ändert er sich, Summe der alten Gruppe ausgeben",
      "und die Summe zurücksetzen; nach der Schleife die letzte Gruppe abschließen."}},
    {"Ausgabe", {"  Console.WriteLine(\"Gesamt: \" + gesamt + \" W\");"}},
};

// Draws one page from top to bottom: title first, then the sections, each moving m_y down by what
// it used. Distances come from font metrics in device units, so the same code serves the 200 dpi
// image and the 300 dpi PDF. A new page needs a new Layout, as m_y never goes back.
class Layout {
public:
    // The device must be the one the painter draws on, since it gives the metrics their
    // resolution. Both are kept as references and must outlive the Layout.
    Layout(QPainter &painter, QPaintDevice &device, qreal width, qreal height)
        : m_painter(painter), m_writer(device), m_width(width), m_height(height)
    {
    }

    void title(const QString &text, const QString &subtitle)
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(15);
        font.setBold(true);
        m_painter.setFont(font);
        const QFontMetricsF fm(font, &m_writer);
        // drawText places the baseline, not the top: the ascent is added before drawing and the
        // descent after it.
        m_y += fm.ascent();
        m_painter.drawText(QPointF(0, m_y), text);
        m_y += fm.descent() + fm.height() * 0.2;
        QFont small(QStringLiteral("DejaVu Sans"));
        small.setPointSizeF(8.5);
        m_painter.setFont(small);
        const QFontMetricsF sm(small, &m_writer);
        m_y += sm.ascent();
        m_painter.setPen(QColor(90, 90, 90));
        m_painter.drawText(QPointF(0, m_y), subtitle);
        // Back to black, because section() sets no pen and would draw its text in the subtitle's
        // grey.
        m_painter.setPen(Qt::black);
        m_y += sm.descent() + sm.height();
    }

    void section(const Section &section)
    {
        QFont heading(QStringLiteral("DejaVu Sans"));
        heading.setPointSizeF(10.5);
        heading.setBold(true);
        QFont prose(QStringLiteral("DejaVu Sans"));
        prose.setPointSizeF(8.5);
        QFont code(QStringLiteral("DejaVu Sans Mono"));
        code.setPointSizeF(8.5);
        const QFontMetricsF hm(heading, &m_writer);
        // The band is painted before the heading, which it would otherwise cover. It is 1.25
        // heading heights tall and m_y then moves by 1.45, which leaves a gap of 0.2 above the
        // first line.
        m_painter.fillRect(QRectF(0, m_y, m_width, hm.height() * 1.25), QColor(226, 236, 246));
        m_painter.setFont(heading);
        m_painter.drawText(QPointF(hm.height() * 0.3, m_y + hm.ascent() + hm.height() * 0.12),
                           QString::fromUtf8(section.title));
        m_y += hm.height() * 1.45;
        for (const char *raw : section.lines) {
            const QString line = QString::fromUtf8(raw);
            const bool isCode = line.startsWith(QLatin1String("  "));
            const QFont &font = isCode ? code : prose;
            const QFontMetricsF fm(font, &m_writer);
            m_painter.setFont(font);
            m_y += fm.ascent();
            // Only the two marker spaces are cut off, so deeper indentation survives: a code line
            // that starts with six spaces is drawn with four.
            m_painter.drawText(QPointF(fm.height() * 0.5, m_y), isCode ? line.mid(2) : line);
            m_y += fm.descent() + fm.leading() + fm.height() * 0.08;
        }
        m_y += hm.height() * 0.6;
    }

    // Valid after the last section. m_y then includes the gap of 0.6 heading heights below that
    // section, so this space has to fit as well; ending exactly at m_height still counts as
    // fitting.
    bool overflowed() const { return m_y > m_height; }

private:
    QPainter &m_painter;
    QPaintDevice &m_writer;
    qreal m_width = 0;
    qreal m_height = 0;
    // The top of the next free row, measured from the painter's origin, which the caller has put
    // at the page's margin corner.
    qreal m_y = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.pdf>\n", argv[0]);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    // A half-open range of sections, since the two arrays differ in length (five and six).
    struct Page {
        const char *subtitle;
        const Section *begin;
        const Section *end;
    };
    const Page pages[] = {
        {"Die Sprachmittel, die die Aufgaben brauchen – Seite 1 von 2", std::begin(pageOne), std::end(pageOne)},
        {"Arrays, Listen, Zeichenketten und Muster – Seite 2 von 2", std::begin(pageTwo), std::end(pageTwo)},
    };
    // Shared by both outputs; newPage does whatever brings the painter to the second page. Width
    // and height are the area inside the margins, in device units.
    const auto drawPages = [&pages](QPainter &painter, QPaintDevice &device, qreal width, qreal height, auto newPage) {
        bool ok = true;
        for (const Page &p : pages) {
            // Comparing addresses finds the first page, so p has to stay a reference. The first
            // page is already there when drawing starts; newPage runs only between pages.
            if (&p != pages)
                newPage();
            Layout page(painter, device, width, height);
            page.title(QStringLiteral("C#-Beiblatt für die Programmieraufgaben"), QString::fromUtf8(p.subtitle));
            for (const Section *s = p.begin; s != p.end; ++s)
                page.section(*s);
            // An overfull page does not stop the loop, so the output holds both pages.
            ok = ok && !page.overflowed();
        }
        return ok;
    };
    bool ok = true;
    // The comparison is case-sensitive: a name ending in ".PNG" gets a PDF.
    if (output.endsWith(QLatin1String(".png"))) {
        // A preview of both pages side by side, to look at the layout.
        const QSize pageSize(1654, 2339);  // A4 at 200 dpi
        // Two pages with a 40 pixel gap: 1654 * 2 + 40 = 3348 pixels wide.
        QImage image(pageSize.width() * 2 + 40, pageSize.height(), QImage::Format_RGB32);
        image.fill(Qt::white);
        // 200 dpi / 0.0254 m = 7874 dots per metre. Set before the painter starts, as point sizes
        // are converted with it: 8.5 pt becomes about 23.6 pixels.
        image.setDotsPerMeterX(7874);
        image.setDotsPerMeterY(7874);
        QPainter painter(&image);
        // The margins, taken off twice in the size passed below: 1654 - 260 = 1394 wide, 2339 -
        // 220 = 2119 high. Translations add up, so page two starts at x = 130 + 1694 = 1824.
        painter.translate(130, 110);
        ok = drawPages(painter, image, pageSize.width() - 260, pageSize.height() - 220,
                       [&] { painter.translate(pageSize.width() + 40, 0); });
        painter.end();
        image.save(output);
    } else {
        QPdfWriter writer(output);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(16, 14, 16, 14), QPageLayout::Millimeter);
        // Must precede width() and height() below, which give the area inside the margins at this
        // resolution: 210 - 32 = 178 mm, about 2102 units.
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("C#-Beiblatt für die Programmieraufgaben"));
        writer.setCreator(QStringLiteral("Veltaro"));
        QPainter painter(&writer);
        ok = drawPages(painter, writer, writer.width(), writer.height(), [&] { writer.newPage(); });
        // Finishes the PDF while the writer still exists.
        painter.end();
    }
    // Checked after the output is written, so an overfull page can still be looked at; the exit
    // status tells a calling script.
    if (!ok) {
        std::fprintf(stderr, "the text does not fit on two pages\n");
        return 1;
    }
    return 0;
}
