/*
 * Turns rows of text into a PDF with its TrueType font embedded. writeTextPdf reads the font's
 * glyph map and advances, wraps the rows by measured width, and has visualLine join and reorder
 * each line before it is written as glyph numbers. The glyphs used are collected on the way,
 * because the width list and the text map are built from them after the last page. pdfOfObjects
 * then numbers the finished objects and adds the cross-reference table. Wrapping works on logical
 * order and drawing on visual order, so the two must not be swapped.
 */
#include "standin/text_pdf.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QMap>
#include <algorithm>
#include <optional>

namespace standin {

namespace {

// Sizes are in points. A page leaves 595 - 2 * 50 = 495 points for text, and lines run from y 792
// down to 57 in steps of 15, which makes 50 lines a page.
constexpr double kFontSize = 11;
constexpr double kLeading = 15;
constexpr double kPageWidth = 595;
constexpr double kPageHeight = 842;
constexpr double kMargin = 50;

// TrueType numbers are big-endian. A position outside the file reads as 0, so the callers can
// follow offsets found in the font without checking each one.
quint16 u16(const QByteArray &data, qsizetype at)
{
    if (at < 0 || at + 2 > data.size())
        return 0;
    return quint16((quint8(data[at]) << 8) | quint8(data[at + 1]));
}

qint16 s16(const QByteArray &data, qsizetype at)
{
    return qint16(u16(data, at));
}

quint32 u32(const QByteArray &data, qsizetype at)
{
    return (quint32(u16(data, at)) << 16) | u16(data, at + 2);
}

//! What the writer reads of a TrueType file: its tables' places, the glyph of each character,
//! the glyphs' advances and the font's box.
struct Font
{
    // The whole file is kept, since it is embedded complete and not cut down to the glyphs used.
    QByteArray file;
    QHash<char32_t, quint16> glyphOf;
    QList<quint16> advances;
    int unitsPerEm = 1000;
    int box[4] = {0, 0, 0, 0};
    int ascent = 0;
    int descent = 0;

    // Glyph 0 is the font's "missing character" shape, so an unmapped character still takes up
    // space and is drawn.
    quint16 glyph(char32_t c) const { return glyphOf.value(c, 0); }
    //! In thousandths of the font size, as a PDF's widths are.
    int width(quint16 glyph) const
    {
        if (advances.isEmpty())
            return 0;
        // Glyphs beyond the metrics list share its last advance, as in monospaced fonts. An
        // advance of 1229 in a font of 2048 units per em gives 1229000 / 2048 = 600.
        const quint16 advance = advances.value(std::min<qsizetype>(glyph, advances.size() - 1));
        return int(advance * 1000 / unitsPerEm);
    }
    int scaled(int units) const { return units * 1000 / unitsPerEm; }
};

// Gives no font when the file cannot be opened, its table directory is cut short, a needed table
// is absent or no supported character map is found.
std::optional<Font> readFont(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Font font;
    font.file = file.readAll();
    const QByteArray &d = font.file;
    QHash<QByteArray, qsizetype> tables;
    const int count = u16(d, 4);
    for (int i = 0; i < count; ++i) {
        // The directory follows a 12-byte header in records of 16 bytes: the tag comes first and
        // the table's offset at byte 8.
        const qsizetype record = 12 + qsizetype(i) * 16;
        if (record + 16 > d.size())
            return std::nullopt;
        tables.insert(d.mid(record, 4), qsizetype(u32(d, record + 8)));
    }
    for (const char *needed : {"head", "hhea", "hmtx", "cmap"})
        if (!tables.contains(needed))
            return std::nullopt;
    const qsizetype head = tables.value("head");
    // This has to be set before the first call of scaled, which divides by it; the lower bound of
    // 16 rules out a division by zero.
    font.unitsPerEm = std::max<int>(16, u16(d, head + 18));
    for (int i = 0; i < 4; ++i)
        font.box[i] = font.scaled(s16(d, head + 36 + 2 * i));
    const qsizetype hhea = tables.value("hhea");
    font.ascent = font.scaled(s16(d, hhea + 4));
    font.descent = font.scaled(s16(d, hhea + 6));
    // hmtx holds this many pairs of advance and side bearing, 4 bytes each; only the advance is
    // read.
    const int metrics = u16(d, hhea + 34);
    const qsizetype hmtx = tables.value("hmtx");
    for (int i = 0; i < metrics; ++i)
        font.advances.append(u16(d, hmtx + qsizetype(i) * 4));

    // The Windows Unicode maps: the full one (format 12) over the basic plane's (format 4).
    const qsizetype cmap = tables.value("cmap");
    qsizetype full = -1;
    qsizetype basic = -1;
    for (int i = 0; i < u16(d, cmap + 2); ++i) {
        const qsizetype record = cmap + 4 + qsizetype(i) * 8;
        const int platform = u16(d, record);
        const int encoding = u16(d, record + 2);
        const qsizetype at = cmap + qsizetype(u32(d, record + 4));
        // Both kinds are noted while the list is scanned and the choice is made afterwards, so the
        // order of the maps in the file does not matter.
        if (platform == 3 && encoding == 10 && u16(d, at) == 12)
            full = at;
        else if ((platform == 3 && encoding == 1) || platform == 0) {
            // The first format 4 map found is kept, and platform 0 (Unicode) is accepted beside
            // the Windows one.
            if (u16(d, at) == 4 && basic < 0)
                basic = at;
        }
    }
    if (full >= 0) {
        // A group takes 12 bytes, so a file cannot hold more than its size / 12 of them. The cap
        // bounds the loop when the count in the font is wrong.
        const quint32 groups = std::min<quint32>(u32(d, full + 12), quint32(d.size() / 12));
        for (quint32 g = 0; g < groups; ++g) {
            const qsizetype at = full + 16 + qsizetype(g) * 12;
            const quint32 first = u32(d, at);
            // One group is limited to 65536 characters, as many as there are glyph numbers.
            const quint32 last = std::min<quint32>(u32(d, at + 4), first + 0xFFFF);
            for (quint32 c = first; c <= last && c <= 0x10FFFF; ++c)
                font.glyphOf.insert(char32_t(c), quint16(u32(d, at + 8) + (c - first)));
        }
    } else if (basic >= 0) {
        // The font stores twice the number of segments. Four parallel arrays follow: ends, starts,
        // deltas and offsets, with two bytes of padding after the ends.
        const int segments = u16(d, basic + 6) / 2;
        const qsizetype ends = basic + 14;
        const qsizetype starts = ends + 2 * segments + 2;
        const qsizetype deltas = starts + 2 * segments;
        const qsizetype offsets = deltas + 2 * segments;
        for (int s = 0; s < segments; ++s) {
            const int end = u16(d, ends + 2 * s);
            const int start = u16(d, starts + 2 * s);
            const int delta = s16(d, deltas + 2 * s);
            const int offset = u16(d, offsets + 2 * s);
            // U+FFFF belongs to the closing segment that format 4 requires and stands for no
            // character.
            for (int c = start; c <= end && c != 0xFFFF; ++c) {
                int glyph = 0;
                if (offset == 0) {
                    // The sum wraps at 65536: character 65 with delta -29 gives glyph 36.
                    glyph = (c + delta) & 0xFFFF;
                } else {
                    // The offset counts from the place where it is itself stored, so that position
                    // is part of the sum.
                    const qsizetype at = offsets + 2 * s + offset + 2 * (c - start);
                    glyph = u16(d, at);
                    // A stored 0 means no glyph and must not be shifted by delta into a real one.
                    if (glyph != 0)
                        glyph = (glyph + delta) & 0xFFFF;
                }
                if (glyph != 0)
                    font.glyphOf.insert(char32_t(c), quint16(glyph));
            }
        }
    } else {
        return std::nullopt;
    }
    return font;
}

// ---- Arabic joining -----------------------------------------------------------------------

//! The isolated presentation form of each letter from U+0621 and how many forms it has (1: none
//! joins, 2: joins the letter before only, 4: joins both sides); U+063B to U+0640 have none.
struct Forms
{
    char16_t isolated = 0;
    // Stays 0 for a character without an entry, which joinArabic then copies unchanged.
    int count = 0;
};

Forms formsOf(char16_t c)
{
    // The table is built once, on the first call. The forms lie one after another from U+FE80, so
    // each letter starts where the counts before it end: U+0621 takes one, U+0622 starts at
    // U+FE81, and U+0628 comes to U+FE8F. Changing the order or a count shifts the letters after
    // it.
    static const QHash<char16_t, Forms> table = [] {
        QHash<char16_t, Forms> forms;
        const std::pair<char16_t, int> letters[] = {
            {0x0621, 1}, {0x0622, 2}, {0x0623, 2}, {0x0624, 2}, {0x0625, 2}, {0x0626, 4},
            {0x0627, 2}, {0x0628, 4}, {0x0629, 2}, {0x062A, 4}, {0x062B, 4}, {0x062C, 4},
            {0x062D, 4}, {0x062E, 4}, {0x062F, 2}, {0x0630, 2}, {0x0631, 2}, {0x0632, 2},
            {0x0633, 4}, {0x0634, 4}, {0x0635, 4}, {0x0636, 4}, {0x0637, 4}, {0x0638, 4},
            {0x0639, 4}, {0x063A, 4}, {0x0641, 4}, {0x0642, 4}, {0x0643, 4}, {0x0644, 4},
            {0x0645, 4}, {0x0646, 4}, {0x0647, 4}, {0x0648, 2}, {0x0649, 2}, {0x064A, 4}};
        char16_t next = 0xFE80;
        for (const auto &[letter, count] : letters) {
            forms.insert(letter, {next, count});
            next = char16_t(next + count);
        }
        return forms;
    }();
    return table.value(c);
}

// Vowel marks sit on a letter without breaking its joins, so the search for neighbours skips them.
bool transparent(char16_t c)
{
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}

bool joinsForward(char16_t c)
{
    // The stretching stroke U+0640 joins on both sides but keeps its one shape, so it is tested
    // here and has no table entry.
    return c == 0x0640 || formsOf(c).count == 4;
}

bool joinsBack(char16_t c)
{
    return c == 0x0640 || formsOf(c).count >= 2;
}

// Needs the text in logical order, because a letter's shape depends on the letters read before and
// after it. For U+0628 U+064A U+062A the result is initial U+FE91, medial U+FEF4 and final U+FE96.
QString joinArabic(const QString &text)
{
    QString out;
    const qsizetype n = text.size();
    // Looks in the source text, not in the output, and gives 0 at either end; 0 joins nothing.
    const auto neighbour = [&](qsizetype from, int step) -> char16_t {
        for (qsizetype i = from + step; i >= 0 && i < n; i += step)
            if (!transparent(text.at(i).unicode()))
                return text.at(i).unicode();
        return 0;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        const char16_t next = i + 1 < n ? text.at(i + 1).unicode() : 0;
        // Lam with alef: one ligature, isolated or final.
        if (c == 0x0644 && (next == 0x0622 || next == 0x0623 || next == 0x0625 || next == 0x0627)) {
            // Each pair of codes is isolated then final: U+0644 U+0627 after a joining letter
            // becomes U+FEFB + 1 = U+FEFC.
            const char16_t base = next == 0x0622   ? 0xFEF5
                                  : next == 0x0623 ? 0xFEF7
                                  : next == 0x0625 ? 0xFEF9
                                                   : 0xFEFB;
            out.append(QChar(char16_t(base + (joinsForward(neighbour(i, -1)) ? 1 : 0))));
            // The alef is already part of the ligature and must not be written again.
            ++i;
            continue;
        }
        const Forms forms = formsOf(c);
        if (forms.count == 0) {
            out.append(QChar(c));
            continue;
        }
        // Joining takes both sides: this letter must have the form and its neighbour must reach
        // towards it.
        const bool before = forms.count >= 2 && joinsForward(neighbour(i, -1));
        const bool after = forms.count == 4 && joinsBack(neighbour(i, 1));
        int form = 0; // isolated, final, initial, medial
        if (before && after)
            form = 3;
        else if (before)
            form = 1;
        else if (after)
            form = 2;
        out.append(QChar(char16_t(forms.isolated + form)));
    }
    return out;
}

// ---- direction ----------------------------------------------------------------------------

enum class Strong { none, left, right };

// Digits count as left, so a number inside Arabic text keeps its digits in reading order. Spaces
// and punctuation have no direction of their own.
Strong strongOf(QChar c)
{
    switch (c.direction()) {
    case QChar::DirR:
    case QChar::DirAL:
        return Strong::right;
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirAN:
        return Strong::left;
    default:
        return Strong::none;
    }
}

Strong baseOf(const QString &line)
{
    for (const QChar c : line)
        if (const Strong s = strongOf(c); s != Strong::none)
            return s;
    // A line without any strong character, an empty one included, runs left to right.
    return Strong::left;
}

} // namespace

QString visualLine(const QString &logical)
{
    // Joining comes before reordering, since the reversed runs no longer show which letter follows
    // which.
    const QString text = joinArabic(logical);
    const Strong base = baseOf(text);
    // Each character's resolved direction: neutrals take their strong neighbours' when both
    // agree, else the line's.
    const qsizetype n = text.size();
    QList<Strong> dir(n, Strong::none);
    for (qsizetype i = 0; i < n; ++i)
        dir[i] = strongOf(text.at(i));
    for (qsizetype i = 0; i < n; ++i) {
        if (dir[i] != Strong::none)
            continue;
        // A whole stretch of neutrals is resolved at once, from i up to the next strong character
        // at j or the end of the line.
        qsizetype j = i;
        while (j < n && strongOf(text.at(j)) == Strong::none)
            ++j;
        // The edges of the line count as the line's own direction. A space between two Arabic
        // words becomes right, while one between Arabic and Latin follows the line.
        const Strong before = i > 0 ? dir[i - 1] : base;
        const Strong after = j < n ? dir[j] : base;
        const Strong resolved = before == after ? before : base;
        for (qsizetype k = i; k < j; ++k)
            dir[k] = resolved;
        // The loop's own step then lands on j, which is already strong.
        i = j - 1;
    }
    // Runs of one direction; right-to-left runs read backwards, and a right-to-left line lays
    // its runs from the right.
    QStringList runs;
    for (qsizetype i = 0; i < n;) {
        qsizetype j = i;
        while (j < n && dir[j] == dir[i])
            ++j;
        QString run = text.mid(i, j - i);
        if (dir[i] == Strong::right) {
            std::reverse(run.begin(), run.end());
            // A bracket that opens the run in reading order now stands at its right end, so it
            // needs the opposite shape to enclose the text.
            for (QChar &c : run)
                c = c.mirroredChar();
        }
        runs.append(run);
        i = j;
    }
    // With runs A, B, C in reading order, a right-to-left line is drawn C, B, A from the left.
    if (base == Strong::right)
        std::reverse(runs.begin(), runs.end());
    return runs.join(QString());
}

// A configured path that does not exist falls through to the default instead of failing.
QString textPdfFontPath()
{
    const QString configured = qEnvironmentVariable("STRAVON_STANDIN_PDF_FONT");
    for (const QString &path :
         {configured, QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")}) {
        if (!path.isEmpty() && QFile::exists(path))
            return path;
    }
    return {};
}

QByteArray writeTextPdf(const QStringList &rows, const QString &fontPath)
{
    const std::optional<Font> font = readFont(fontPath);
    if (!font)
        return {};
    // The result is in points: a glyph 600 thousandths wide at size 11 adds 6.6.
    const auto lineWidth = [&](const QString &text) {
        double width = 0;
        for (const char32_t c : text.toUcs4())
            width += font->width(font->glyph(c)) * kFontSize / 1000;
        return width;
    };
    // Wrap each row at spaces (a word wider than the page stands alone).
    const double room = kPageWidth - 2 * kMargin;
    QStringList lines;
    for (const QString &row : rows) {
        QString line;
        for (const QString &word : row.split(u' ')) {
            // Empty words come from repeated spaces: inside a line they keep the gap, while at the
            // start of a line they vanish.
            const QString longer = line.isEmpty() ? word : line + u' ' + word;
            // The joined text is measured, because the presentation forms have their own widths
            // and a ligature turns two letters into one. Testing for an empty line first keeps a
            // word that is too wide from leaving a blank line above it.
            if (!line.isEmpty() && lineWidth(joinArabic(longer)) > room) {
                lines.append(line);
                line = word;
            } else {
                line = longer;
            }
        }
        // The last line of a row is still pending here. An empty row splits into one empty word,
        // so it also gives a line.
        lines.append(line);
    }

    QMap<quint16, char32_t> used; // glyph -> a character it shows, for copying text out
    QList<QByteArray> pages;
    QByteArray content;
    double y = kPageHeight - kMargin;
    for (const QString &line : lines) {
        // The break is made only when another line is waiting, so a text that exactly fills a page
        // adds no blank one.
        if (y < kMargin) {
            pages.append(content);
            content.clear();
            y = kPageHeight - kMargin;
        }
        const QString visual = visualLine(line);
        QByteArray glyphs;
        double width = 0;
        for (const char32_t c : visual.toUcs4()) {
            const quint16 glyph = font->glyph(c);
            // When several characters share a glyph, the last one drawn is what the text map gives
            // back.
            used.insert(glyph, c);
            width += font->width(glyph) * kFontSize / 1000;
            // Identity-H reads two bytes for each code, hence exactly four hex digits: glyph 36 is
            // written 0024.
            glyphs += QByteArray::number(glyph, 16).rightJustified(4, '0');
        }
        const double x =
            baseOf(joinArabic(line)) == Strong::right ? kPageWidth - kMargin - width : kMargin;
        if (!glyphs.isEmpty())
            content += "BT /F1 " + QByteArray::number(kFontSize) + " Tf " +
                       QByteArray::number(x, 'f', 2) + ' ' + QByteArray::number(y, 'f', 2) +
                       " Td <" + glyphs + "> Tj ET\n";
        y -= kLeading;
    }
    // The page in progress is added even if it is empty, so a call without rows gives one blank
    // page.
    pages.append(content);

    // Objects: 1 catalogue, 2 pages, 3 font, 4 CID font, 5 descriptor, 6 font file, 7 text map,
    // then a page and its contents for each page.
    QByteArray widths;
    // Each entry gives a glyph number and a list of one width, such as "36 [600]"; glyphs outside
    // the list fall back to the default width /DW.
    for (auto it = used.cbegin(); it != used.cend(); ++it)
        widths +=
            QByteArray::number(it.key()) + " [" + QByteArray::number(font->width(it.key())) + "] ";
    QByteArray toUnicode = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                           "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> "
                           "def\n/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
                           "1 begincodespacerange <0000> <FFFF> endcodespacerange\n";
    const QList<quint16> glyphs = used.keys();
    // A bfchar block may hold at most 100 entries, so 250 glyphs are written as blocks of 100, 100
    // and 50.
    for (qsizetype from = 0; from < glyphs.size(); from += 100) {
        const qsizetype chunk = std::min<qsizetype>(100, glyphs.size() - from);
        toUnicode += QByteArray::number(chunk) + " beginbfchar\n";
        for (qsizetype i = from; i < from + chunk; ++i) {
            const QString text = QString::fromUcs4(&used[glyphs[i]], 1);
            QByteArray utf16;
            // A character above U+FFFF is written as its two surrogates: U+1F600 becomes D83DDE00.
            for (const QChar unit : text)
                utf16 += QByteArray::number(unit.unicode(), 16).rightJustified(4, '0');
            toUnicode += '<' + QByteArray::number(glyphs[i], 16).rightJustified(4, '0') + "> <" +
                         utf16 + ">\n";
        }
        toUnicode += "endbfchar\n";
    }
    toUnicode += "endcmap CMapName currentdict /CMap defineresource pop end end\n";
    // zlib's stream without Qt's four-byte length in front is what FlateDecode reads.
    const QByteArray packed = qCompress(font->file, 6).mid(4);
    // The length covers the body alone, without the line break before endstream.
    const auto stream = [](const QByteArray &dict, const QByteArray &body) -> QByteArray {
        return "<< " + dict + "/Length " + QByteArray::number(body.size()) + " >>\nstream\n" +
               body + "\nendstream";
    };
    const QByteArray name = "/StravonText";
    // An object's number is its place in this list plus one, and the references such as "4 0 R"
    // are written out by hand. Adding an object in between means renumbering them.
    QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        QByteArray(), // the page tree, once the pages are numbered
        "<< /Type /Font /Subtype /Type0 /BaseFont " + name +
            " /Encoding /Identity-H /DescendantFonts [4 0 R] /ToUnicode 7 0 R >>",
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
            " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
            " /FontDescriptor 5 0 R /CIDToGIDMap /Identity /DW 600 /W [" +
            widths + "] >>",
        "<< /Type /FontDescriptor /FontName " + name + " /Flags 32 /FontBBox [" +
            QByteArray::number(font->box[0]) + ' ' + QByteArray::number(font->box[1]) + ' ' +
            QByteArray::number(font->box[2]) + ' ' + QByteArray::number(font->box[3]) +
            "] /ItalicAngle 0 /Ascent " + QByteArray::number(font->ascent) + " /Descent " +
            QByteArray::number(font->descent) + " /CapHeight " + QByteArray::number(font->ascent) +
            " /StemV 80 /FontFile2 6 0 R >>",
        stream("/Filter /FlateDecode /Length1 " + QByteArray::number(font->file.size()) + ' ',
               packed),
        stream(QByteArray(), toUnicode),
    };
    QByteArray kids;
    for (const QByteArray &page : pages) {
        // The number is taken before appending. With seven objects in front, the first page is
        // object 8 with its contents in 9, the next page 10 and 11.
        const qsizetype pageObject = objects.size() + 1;
        kids += QByteArray::number(pageObject) + " 0 R ";
        objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " +
                       QByteArray::number(kPageWidth) + ' ' + QByteArray::number(kPageHeight) +
                       "] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
                       QByteArray::number(pageObject + 1) + " 0 R >>");
        objects.append(stream(QByteArray(), page));
    }
    // Index 1 is object 2, the parent that the pages name.
    objects[1] =
        "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages.size()) + " >>";

    return pdfOfObjects(objects);
}

QByteArray pdfOfObjects(const QList<QByteArray> &objects)
{
    // The binary comment tells readers the file holds binary streams (the embedded font).
    QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // The offset must be taken before the object is written. The header is 15 bytes long, so
        // object 1 starts at 15.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // Entry 0 is the required head of the free list. Entries are exactly 20 bytes long, and the
    // space before the line break is part of that size.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // The size counts entry 0 too, so it is one more than the number of objects.
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace standin
