// The payment receipt: what it prints for each kind of payment record, and the PDF itself,
// printed through the printer seam into files and read back with pdftotext (its words and
// their positions) and pdfinfo. With STRAVON_RENDER_DIR set the printed receipts are copied
// there to be looked at.
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/text/turkish_text.h"
#include "module/finans/view/widget/payment_receipt.h"
#include "support/await_within.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "widget/dialog/toast.h"
#include "widget/print/document_printer.h"
#include "widget/print/print_seams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <ctime>
#include <memory>

using finans::PaymentReceiptContent;
using finans::ReceiptDetailLine;
using testsupport::awaitWithin;
using namespace Qt::StringLiterals;

namespace {

// Upper bound for each print coroutine awaited here. The callers compare the result with a filled
// optional, so a result without a value fails the check just as a wrong answer does.
constexpr auto kLimit = std::chrono::seconds(30);

// A card-less cash collection of 1.250,50 ₺ from a member, with register and creator.
QJsonObject cashCollection()
{
    // The base record for the payment tests: they change only what they are about. It has no
    // evrakNo and no note, so its detail lines are tarih, cari_hesap, kaynak and id, in that
    // order.
    return QJsonObject{
        {QStringLiteral("objectId"), QStringLiteral("pay-cash-1")},
        {QStringLiteral("direction"), QStringLiteral("in")},
        {QStringLiteral("total"), 1250.5},
        {QStringLiteral("parabirimi"),
         QJsonObject{{QStringLiteral("currencyIcon"), QStringLiteral("₺")}}},
        // 21:30 UTC is already the next day in the test's zone (UTC+3)
        {QStringLiteral("tarih"), QStringLiteral("2026-03-14T21:30:00.000Z")},
        {QStringLiteral("createdAt"), QStringLiteral("2026-03-14T21:35:00.000Z")},
        {QStringLiteral("source"), QStringLiteral("cash")},
        {QStringLiteral("kasaId"), QStringLiteral("kasa-1")},
        {QStringLiteral("kasa"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Ön Kasa")}}},
        {QStringLiteral("branchId"), 1},
        {QStringLiteral("sube"),
         QJsonObject{{QStringLiteral("branchName"), QStringLiteral("Kadıköy Şube")}}},
        {QStringLiteral("cari"),
         QJsonObject{{QStringLiteral("objectId"), QStringLiteral("member-7")},
                     {QStringLiteral("nameSurname"), QStringLiteral("Ayşe Yılmaz")}}},
        {QStringLiteral("olusturan"),
         QJsonObject{{QStringLiteral("objectId"), QStringLiteral("staff-1")},
                     {QStringLiteral("nameSurname"), QStringLiteral("Kasiyer Can")}}},
        {QStringLiteral("cancel"), false},
    };
}

// The record with `changes` laid over it and the keys `removed` taken out.
QJsonObject with(QJsonObject record, const QJsonObject &changes, const QStringList &removed = {})
{
    // insert replaces the whole value of a key and does not merge nested objects: a change to
    // "cari" also drops the objectId and name the base record had there.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        record.insert(it.key(), it.value());
    // Removal runs after the changes, so a key named in both ends up absent.
    for (const QString &key : removed)
        record.remove(key);
    // The record came in by value, so the caller's object stays as it was and one base can serve
    // many rows.
    return record;
}

// Reduces the details to their keys in printing order, so one comparison catches a missing line,
// an extra line and a swapped pair.
QStringList labelKeys(const PaymentReceiptContent &content)
{
    QStringList keys;
    for (const ReceiptDetailLine &line : content.details)
        keys.append(line.labelKey);
    return keys;
}

// Returns the first line with this key. An absent line gives a marker rather than an empty string,
// because a line may be present with an empty value, as kaynak is for an unknown source.
QString detailValue(const PaymentReceiptContent &content, const QString &key)
{
    for (const ReceiptDetailLine &line : content.details) {
        if (line.labelKey == key)
            return line.value;
    }
    return QStringLiteral("<no line>");
}

// Runs a command line tool to its end and returns what it wrote to standard output. Failure comes
// back as text in angle brackets, so a failing check that prints the text also shows which tool
// failed.
QString runTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // waitForFinished is also false when the tool could not be started or is still running after
    // 20 seconds, so a machine without the tool ends up here too.
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(tool);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The "-" stands for the output file and sends the text to standard output, where runTool reads
// it.
QString pdfText(const QString &path)
{
    return runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
}

//! One word of the PDF with its box in points from the page's top-left corner.
struct PdfWord
{
    QString text;
    QRectF box;
};

// Reads the word elements that pdftotext writes with -bbox and turns their corner pairs into
// rectangles. If the tool fails, its marker holds no such element and the list is empty, so
// callers must check for that before they rely on it.
QList<PdfWord> pdfWords(const QString &path)
{
    const QString html =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // The groups are xMin, yMin, xMax, yMax and the word itself. The word is taken as written in
    // the markup, so escaped characters in it stay escaped.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qreal x0 = m.captured(1).toDouble();
        const qreal y0 = m.captured(2).toDouble();
        // The tool gives two corners while QRectF wants a size: xMin 206 and xMax 260 become x 206
        // and width 54, and right() gives 260 again.
        words.append({m.captured(5), QRectF(x0, y0, m.captured(3).toDouble() - x0,
                                            m.captured(4).toDouble() - y0)});
    }
    return words;
}

// Matches a whole word exactly and returns the first hit in the tool's order. Text with a space in
// it cannot be found this way, because the tool splits words at spaces.
std::optional<PdfWord> findWord(const QList<PdfWord> &words, const QString &text)
{
    for (const PdfWord &word : words) {
        if (word.text == text)
            return word;
    }
    return std::nullopt;
}

//! A printer that answers as told: the dialog closed, or a job that never reaches the printer.
class ScriptedPrinter final : public widget::DocumentPrinter
{
public:
    // Closed hands back no device at all. Fails hands back a working device and then denies that
    // the job succeeded.
    enum class Answer { Closed, Fails };
    ScriptedPrinter(Answer answer, QString folder)
        : m_answer(answer)
        , m_folder(std::move(folder))
    {}

    // Ignores the context and the job and finishes without waiting for anything, so the answer
    // does not depend on a real dialog or on timing.
    QCoro::Task<std::unique_ptr<QPagedPaintDevice>> open(QPointer<QWidget> context,
                                                         widget::PrintJob job) override
    {
        Q_UNUSED(context)
        Q_UNUSED(job)
        ++opened;
        // A null device is how a closed dialog looks to the code that prints.
        if (m_answer == Answer::Closed)
            co_return std::unique_ptr<QPagedPaintDevice>();
        // The receipt needs something real to paint on before the failure can be reported. The
        // file lies in the test's temporary folder and goes away with it.
        co_return std::make_unique<QPdfWriter>(QDir(m_folder).filePath(QStringLiteral("lost.pdf")));
    }
    // False whatever the device, which is what turns the Fails answer into a failed job. With
    // Closed there is no device to ask about.
    bool succeeded(const QPagedPaintDevice &device) const override
    {
        Q_UNUSED(device)
        return false;
    }

    // Counts calls to open, so a test can tell a print refused before the dialog (0) from one the
    // dialog or printer ended (1).
    int opened = 0;

private:
    Answer m_answer;
    QString m_folder;
};

} // namespace

// The content tests call paymentReceiptContent directly. The others print through the printer set
// in PrintSeams, then look at the files it lists, the returned flag and the toasts in m_window.
class TestPaymentReceipt : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and before each data row, so every row starts
    // with a new folder, an empty file list and a window without toasts. printedText relies on
    // that when it expects exactly one file.
    void init()
    {
        core::AppContext::reset();
        core::Lang::load(QStringLiteral("tr"));
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        // The test keeps its own typed pointer beside the one given to PrintSeams, because it
        // needs files() to find the PDF afterwards.
        m_printer = std::make_shared<widget::PdfFileDocumentPrinter>(m_dir->filePath(u"prints"_s));
        widget::PrintSeams::setPrinter(m_printer);
        m_window = std::make_unique<QWidget>();
        m_window->resize(800, 600);
        m_window->show();
        // Must follow the creation of the window, since it takes the raw pointer from m_window,
        // which stays the owner.
        core::AppContext::instance().mainContext = m_window.get();
    }

    // Takes things down in the reverse order of use: the window first, then the seam's hold on the
    // printer and the test's own, and the folder only after the printer that writes into it. It
    // also runs after a failed row, so nothing leaks into the next one.
    void cleanup()
    {
        m_window.reset();
        widget::PrintSeams::reset();
        m_printer.reset();
        m_dir.reset();
        core::AppContext::reset();
    }

    // ---- what the receipt holds ----

    void contentOfEachKindOfPayment_data()
    {
        // Each row gives a record and what the receipt must make of it. An empty sourceKey means
        // no source text, and lines lists the label keys in order.
        QTest::addColumn<QJsonObject>("payment");
        QTest::addColumn<bool>("collection");
        QTest::addColumn<QString>("amountText");
        QTest::addColumn<QString>("sourceKey");
        QTest::addColumn<QString>("accountName");
        QTest::addColumn<QStringList>("lines");

        const QJsonObject cash = cashCollection();
        const QStringList allLines = {u"tarih"_s,    u"cari_hesap"_s, u"kaynak"_s,
                                      u"evrak_no"_s, u"aciklama"_s,   u"id"_s};
        // The only row with both optional fields, so the only one with all six lines: evrak_no and
        // aciklama come between kaynak and id.
        QTest::newRow("cash collection with document number and note")
            << with(cash, {{u"evrakNo"_s, u"M-17"_s}, {u"note"_s, u"Mart aidatı"_s}}) << true
            << u"1.250,50 ₺"_s << u"nakit"_s << u"Ayşe Yılmaz"_s << allLines;
        // With isCompany true the companyName is taken although a nameSurname is there too. The
        // extraType "pos" turns a bank payment into kredi_karti, and the bank account adds no
        // line.
        QTest::newRow("card payment out to a company")
            << with(cash, {{u"direction"_s, u"out"_s},
                           {u"source"_s, u"bank"_s},
                           {u"extraType"_s, u"pos"_s},
                           {u"bankahesap"_s, QJsonObject{{u"accountName"_s, u"POS Hesabı"_s}}},
                           {u"cari"_s, QJsonObject{{u"isCompany"_s, true},
                                                   {u"companyName"_s, u"Demir Spor AŞ"_s},
                                                   {u"nameSurname"_s, u"Ali Demir"_s}}}})
            << false << u"1.250,50 ₺"_s << u"kredi_karti"_s << u"Demir Spor AŞ"_s
            << QStringList{u"tarih"_s, u"cari_hesap"_s, u"kaynak"_s, u"id"_s};
        // no "cari": the source line follows the date directly
        QTest::newRow("transfer without an account")
            << with(cash, {{u"source"_s, u"bank"_s}, {u"extraType"_s, u"eft"_s}}, {u"cari"_s})
            << true << u"1.250,50 ₺"_s << u"havale_eft"_s << QString()
            << QStringList{u"tarih"_s, u"kaynak"_s, u"id"_s};
        // extraType is absent here, and the result is the same havale_eft as with "eft" in the row
        // above.
        QTest::newRow("bank without extra type is a transfer")
            << with(cash, {{u"source"_s, u"bank"_s}}) << true << u"1.250,50 ₺"_s << u"havale_eft"_s
            << u"Ayşe Yılmaz"_s << QStringList{u"tarih"_s, u"cari_hesap"_s, u"kaynak"_s, u"id"_s};
        // The total is a whole number here: 20 still prints with two decimals, and the sign comes
        // from the record's currency.
        QTest::newRow("collection in dollars")
            << with(cash,
                    {{u"total"_s, 20}, {u"parabirimi"_s, QJsonObject{{u"currencyIcon"_s, u"$"_s}}}})
            << true << u"20,00 $"_s << u"nakit"_s << u"Ayşe Yılmaz"_s
            << QStringList{u"tarih"_s, u"cari_hesap"_s, u"kaynak"_s, u"id"_s};
        // a float sum from the server lands on the nearest kuruş
        QTest::newRow("currency without its sign, float total")
            << with(cash, {{u"total"_s, 0.1 + 0.2}, {u"parabirimi"_s, QJsonObject()}}) << true
            << u"0,30 ₺"_s << u"nakit"_s << u"Ayşe Yılmaz"_s
            << QStringList{u"tarih"_s, u"cari_hesap"_s, u"kaynak"_s, u"id"_s};
        // Three fallbacks at once: no currency gives ₺, no total gives 0,00, and an unknown source
        // keeps its line but leaves the value empty.
        QTest::newRow("no currency, no total, unknown source")
            << with(cash, {{u"source"_s, u"wallet"_s}}, {u"parabirimi"_s, u"total"_s}) << true
            << u"0,00 ₺"_s << QString() << u"Ayşe Yılmaz"_s
            << QStringList{u"tarih"_s, u"cari_hesap"_s, u"kaynak"_s, u"id"_s};
        // A document number of spaces only counts as blank, like the empty note, so neither gets a
        // line. The amount shows two grouping dots and a decimal comma.
        QTest::newRow("large amount, blank document number and note")
            << with(cash, {{u"total"_s, 1234567.89}, {u"evrakNo"_s, u"  "_s}, {u"note"_s, u""_s}})
            << true << u"1.234.567,89 ₺"_s << u"nakit"_s << u"Ayşe Yılmaz"_s
            << QStringList{u"tarih"_s, u"cari_hesap"_s, u"kaynak"_s, u"id"_s};
        // a missing company flag counts as a person; an account without a name gets no line
        QTest::newRow("company flag missing")
            << with(cash, {{u"cari"_s, QJsonObject{{u"companyName"_s, u"Firma"_s},
                                                   {u"nameSurname"_s, u"Kişi Adı"_s}}}})
            << true << u"1.250,50 ₺"_s << u"nakit"_s << u"Kişi Adı"_s
            << QStringList{u"tarih"_s, u"cari_hesap"_s, u"kaynak"_s, u"id"_s};
        // There is no fallback to nameSurname once the flag says company: the name stays empty and
        // the cari_hesap line is dropped.
        QTest::newRow("company without a company name")
            << with(cash, {{u"cari"_s, QJsonObject{{u"isCompany"_s, true},
                                                   {u"nameSurname"_s, u"Kişi Adı"_s}}}})
            << true << u"1.250,50 ₺"_s << u"nakit"_s << QString()
            << QStringList{u"tarih"_s, u"kaynak"_s, u"id"_s};
    }

    void contentOfEachKindOfPayment()
    {
        QFETCH(QJsonObject, payment);
        QFETCH(bool, collection);
        QFETCH(QString, amountText);
        QFETCH(QString, sourceKey);
        QFETCH(QString, accountName);
        QFETCH(QStringList, lines);

        const PaymentReceiptContent content =
            finans::paymentReceiptContent(payment, Qt::LeftToRight);
        QCOMPARE(content.collection, collection);
        // A collection is titled from tahsilat, money going out from odeme, both in capitals by
        // the Turkish rule because init loads Turkish.
        QCOMPARE(content.title, core::TurkishText::toUpper(
                                    core::Lang::txt(collection ? u"tahsilat"_s : u"odeme"_s)));
        QCOMPARE(content.amountText, amountText);
        // An empty key stands for no text, so it must not go through the translation lookup, whose
        // answer would then become the expected value.
        const QString source = sourceKey.isEmpty() ? QString() : core::Lang::txt(sourceKey);
        QCOMPARE(content.sourceText, source);
        // The source appears twice in the content, as a field and as a detail line, and both must
        // agree. If the line were missing, the marker from detailValue would fail this check even
        // for an empty source.
        QCOMPARE(detailValue(content, u"kaynak"_s), source);
        QCOMPARE(content.accountName, accountName);
        QCOMPARE(labelKeys(content), lines);
        // The key comparison above fixes the order; this loop checks that each line carries the
        // translated text of its own key.
        for (const ReceiptDetailLine &line : content.details)
            QCOMPARE(line.label, core::Lang::txt(line.labelKey));
        QCOMPARE(detailValue(content, u"id"_s), payment.value(u"objectId").toString());
        QCOMPARE(content.branchName, u"Kadıköy Şube"_s);
        QCOMPARE(content.cancelled, false);
    }

    // Both dates are stored in UTC and shown three hours later, in the zone that main sets.
    // Without that setting the expected texts would depend on the machine.
    void datesAreLocalTime()
    {
        const PaymentReceiptContent content = finans::paymentReceiptContent(
            with(cashCollection(), {{u"evrakNo"_s, 4711}}), Qt::LeftToRight);
        // 21:30 UTC on the 14th plus three hours is 00:30 on the 15th, so a receipt printed
        // without conversion would show the wrong day as well as the wrong hour.
        QCOMPARE(detailValue(content, u"tarih"_s), u"15-03-2026 00:30"_s);
        QCOMPARE(content.createdAt, u"15-03-2026 00:35"_s);
        // The document number came in as a JSON number, not as text, and must still be printed.
        QCOMPARE(detailValue(content, u"evrak_no"_s), u"4711"_s);

        // an unreadable date leaves its place empty instead of failing the receipt
        const PaymentReceiptContent broken = finans::paymentReceiptContent(
            with(cashCollection(), {{u"tarih"_s, u"dün"_s}}, {u"createdAt"_s}), Qt::LeftToRight);
        QCOMPARE(detailValue(broken, u"tarih"_s), QString());
        QCOMPARE(broken.createdAt, QString());
    }

    void titleCapitalsFollowTheLanguage()
    {
        // Turkish keeps the dotted capital İ; other languages take the plain rule
        const QString turkish =
            finans::paymentReceiptContent(cashCollection(), Qt::LeftToRight).title;
        // This comparison uses the same capitals function on both sides, so it cannot notice a
        // fault in that function. The next line looks for the dotted capital İ (U+0130) itself.
        QCOMPARE(turkish, core::TurkishText::toUpper(core::Lang::txt(u"tahsilat"_s)));
        QVERIFY2(turkish.contains(QChar(0x0130)), qPrintable(turkish));

        // The scope must stand before the content is built, since title and labels are looked up
        // at that moment.
        const testsupport::LanguageScope english(u"en"_s);
        const QString plain = finans::paymentReceiptContent(cashCollection()).title;
        // QString::toUpper takes no account of the language and turns i into a plain I, so U+0130
        // must not appear here.
        QCOMPARE(plain, core::Lang::txt(u"tahsilat"_s).toUpper());
        QVERIFY(!plain.contains(QChar(0x0130)));
    }

    // Checks the mark twice: as a flag in the content and as words in the printed PDF, since a set
    // flag alone does not prove that anything was drawn.
    void cancelledRecordIsMarked()
    {
        const PaymentReceiptContent content = finans::paymentReceiptContent(
            with(cashCollection(), {{u"cancel"_s, true}}), Qt::LeftToRight);
        QVERIFY(content.cancelled);
        const QString text = printedText(with(cashCollection(), {{u"cancel"_s, true}}));
        QVERIFY2(text.contains(core::Lang::txt(u"iptal_edilmis"_s)), qPrintable(text));
    }

    // ---- the printed PDF ----

    void printedReceiptHoldsTitleAmountAndSource_data()
    {
        // The amounts stand here without their currency sign, so the search in the PDF's text
        // depends on the digits and separators only.
        QTest::addColumn<QJsonObject>("payment");
        QTest::addColumn<QString>("titleKey");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("sourceKey");

        const QJsonObject cash = cashCollection();
        QTest::newRow("cash collection")
            << with(cash, {{u"evrakNo"_s, u"M-17"_s}, {u"note"_s, u"Mart aidatı"_s}})
            << u"tahsilat"_s << u"1.250,50"_s << u"nakit"_s;
        // Names a bank account in the record on purpose: the test expects that name to be absent
        // from the print.
        QTest::newRow("card payment out")
            << with(cash, {{u"direction"_s, u"out"_s},
                           {u"source"_s, u"bank"_s},
                           {u"extraType"_s, u"pos"_s},
                           {u"total"_s, 800},
                           {u"bankahesap"_s, QJsonObject{{u"accountName"_s, u"POS Hesabı"_s}}}})
            << u"odeme"_s << u"800,00"_s << u"kredi_karti"_s;
        QTest::newRow("transfer in dollars")
            << with(cash, {{u"source"_s, u"bank"_s},
                           {u"extraType"_s, u"eft"_s},
                           {u"total"_s, 20},
                           {u"parabirimi"_s, QJsonObject{{u"currencyIcon"_s, u"$"_s}}},
                           {u"bankahesap"_s, QJsonObject{{u"accountName"_s, u"USD Hesabı"_s}}}})
            << u"tahsilat"_s << u"20,00"_s << u"havale_eft"_s;
    }

    void printedReceiptHoldsTitleAmountAndSource()
    {
        QFETCH(QJsonObject, payment);
        QFETCH(QString, titleKey);
        QFETCH(QString, amount);
        QFETCH(QString, sourceKey);

        // If printing failed, this is a marker text. The first search below then fails and shows
        // the marker.
        const QString text = printedText(payment);
        // The row name becomes part of the file name with its spaces replaced: "cash collection"
        // is kept as payment_receipt_cash_collection.pdf.
        keepForLooking(QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'_'));
        const QString title = core::TurkishText::toUpper(core::Lang::txt(titleKey));
        QVERIFY2(text.contains(title), qPrintable(text));
        QVERIFY2(text.contains(amount), qPrintable(text));
        QVERIFY2(text.contains(core::Lang::txt(sourceKey)), qPrintable(text));
        QVERIFY2(text.contains(u"Kadıköy Şube"_s), qPrintable(text));
        QVERIFY2(text.contains(u"15-03-2026 00:30"_s), qPrintable(text));
        QVERIFY2(text.contains(payment.value(u"objectId").toString()), qPrintable(text));
        // the source kind only: neither the register nor the bank account is named
        QVERIFY2(!text.contains(u"Ön Kasa"_s), qPrintable(text));
        // "Hesabı" is the word shared by the account names in the bank rows, so one check covers
        // both. The register name is in the base record and is therefore checked for every row.
        QVERIFY2(!text.contains(u"Hesabı"_s), qPrintable(text));
        // The list must hold this one toast and nothing else, so a second message or an error
        // beside the success would fail too.
        QCOMPARE(toastTexts(), QStringList{core::Lang::txt(u"makbuz_yazdirildi"_s)});
    }

    void pageIsA4InRoboto()
    {
        // The print has to come first, because it puts the PDF into files() for the tools below.
        QVERIFY(!printedText(cashCollection()).isEmpty());
        const QString info = runTool(u"pdfinfo"_s, {m_printer->files().constFirst()});
        // A4 is 595.28 by 841.89 points. The pattern takes that as well as the rounded 595 by 842,
        // since the page size may be written either way.
        QVERIFY2(info.contains(
                     QRegularExpression(u"Page size:\\s+595(\\.2\\d*)? x 84(1\\.8\\d*|2) pts"_s)),
                 qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+1\\n"_s)), qPrintable(info));
        // The page checks above have already run at this point, so a machine without Roboto skips
        // only the check of the embedded fonts.
        if (finans::paymentReceiptFontFamily() != u"Roboto")
            QSKIP("Roboto is not installed here; the application font stands in");
        const QString fonts = runTool(u"pdffonts"_s, {m_printer->files().constFirst()});
        QVERIFY2(fonts.contains(u"Roboto-Regular"_s) && fonts.contains(u"Roboto-Bold"_s),
                 qPrintable(fonts));
    }

    // The value column starts beside the 150-point label cell, inside the 40-point margin and
    // the 16-point padding of the details box: at 206 points from the start edge, mirrored for
    // Arabic; the branch sits at the opposite edge of the header.
    void layoutRunsFromTheReadingStart_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("Turkish") << u"tr"_s;
        QTest::newRow("Arabic, right to left") << u"ar"_s;
    }

    void layoutRunsFromTheReadingStart()
    {
        QFETCH(QString, language);
        // Set before printing, so that the receipt is made in this language and reading direction.
        // The same object later tells which edges to measure.
        const testsupport::LanguageScope scope(language);
        const QString note =
            u"Şubat ve mart aylarının aidatı birlikte alındı; kalan tutar nisan ayında "
            "kapatılacak, üye bilgilendirildi ve makbuzun bir kopyası dosyasına eklendi. "
            "Ekstra açıklama satırı uzun notların değer sütununda kaldığını gösterir."_s;
        // The id is replaced by one unbroken word, so findWord can find it. It stands at the start
        // of the value column, so its edge marks where the column begins.
        const QJsonObject payment =
            with(cashCollection(), {{u"note"_s, note}, {u"objectId"_s, u"payXk93ZQ"_s}});
        const QString text = printedText(payment);
        // The markers of printedText and of runTool both begin with this sign, so one check
        // catches a failed print and a failed tool before anything is measured.
        QVERIFY2(!text.startsWith(u'<'), qPrintable(text));
        keepForLooking(language);
        const QList<PdfWord> words = pdfWords(m_printer->files().constFirst());
        QVERIFY(!words.isEmpty());

        const auto id = findWord(words, u"payXk93ZQ"_s);
        // the branch "Kadıköy Şube" reads left to right in both: its first word starts the
        // Arabic header's end, its last word ends the Turkish one
        const auto branch = findWord(words, scope.rightToLeft() ? u"Kadıköy"_s : u"Şube"_s);
        QVERIFY(id && branch);
        // The width of an A4 page in points, the unit the word boxes use.
        constexpr qreal pageWidth = 595.28;
        // 40 + 16 + 150 = 206 from the start edge. Read from the right, the column starts at
        // 595.28 - 206 = 389.28.
        constexpr qreal valueStart = 40 + 16 + 150;
        // In Arabic the value ends where it begins in Turkish, so the right edge of the id is
        // measured, with 3 points of tolerance.
        if (scope.rightToLeft()) {
            QVERIFY2(qAbs(id->box.right() - (pageWidth - valueStart)) < 3,
                     qPrintable(QString::number(id->box.right())));
            // The branch begins at the left margin here. The limit of 120 points is loose because
            // only the side of the page matters.
            QVERIFY2(branch->box.left() < 40 + 80, qPrintable(QString::number(branch->box.left())));
        } else {
            QVERIFY2(qAbs(id->box.left() - valueStart) < 3,
                     qPrintable(QString::number(id->box.left())));
            // The last word of the branch must reach the right margin at 555.28, less 3 points of
            // tolerance.
            QVERIFY2(branch->box.right() > pageWidth - 40 - 3,
                     qPrintable(QString::number(branch->box.right())));
        }

        // the long note wraps inside the value column over several lines
        QSet<int> noteLines;
        // Collects the tops of the note's words. Words on one line share a top, which rounding to
        // whole points makes equal, so the size of the set is the number of lines.
        for (const PdfWord &word : words) {
            // The note is searched for the word as a part of its text, so short words could match
            // by chance and are left out. The limit of 250 points leaves out the header above the
            // details.
            if (!note.contains(word.text) || word.text.size() < 4 || word.box.top() < 250)
                continue;
            noteLines.insert(qRound(word.box.top()));
            // Applies in both directions: a word may not cross the padding of the box, so it has
            // to stay between 55 and 540.28 points.
            QVERIFY2(word.box.left() > 40 + 16 - 1 && word.box.right() < pageWidth - 40 - 16 + 1,
                     qPrintable(word.text));
            // The second line of a wrapped note must keep to the value column too. It may not run
            // under the label, which lies to the right in Arabic and to the left in Turkish.
            if (scope.rightToLeft())
                QVERIFY2(word.box.right() < pageWidth - valueStart + 3, qPrintable(word.text));
            else
                QVERIFY2(word.box.left() > valueStart - 3, qPrintable(word.text));
        }
        // Two lines prove that the text wrapped. This also fails when no word of the note was
        // found, in which case the loop would have checked nothing.
        QVERIFY2(noteLines.size() >= 2, qPrintable(text));
    }

    // ---- outcomes the user is told ----

    void noRecordIsAnErrorWithoutDialog()
    {
        // This printer would report a closed dialog, which passes without a toast, so the toast
        // expected below can only come from the empty record.
        auto printer =
            std::make_shared<ScriptedPrinter>(ScriptedPrinter::Answer::Closed, m_dir->path());
        widget::PrintSeams::setPrinter(printer);
        const auto printed =
            awaitWithin(finans::printPaymentReceipt(m_window.get(), QJsonObject()), kLimit);
        QCOMPARE(printed, std::optional<bool>(false));
        // The record is refused before the printer is asked, so the user sees no dialog for a
        // receipt that cannot be made.
        QCOMPARE(printer->opened, 0);
        const QStringList toasts = toastTexts();
        // Only the heading and the colon are fixed. The reason after them is left open, so its
        // wording can change without touching this test.
        QCOMPARE(toasts.size(), 1);
        QVERIFY2(toasts.constFirst().startsWith(core::Lang::txt(u"yazdirma_hatasi"_s) + u": "),
                 qPrintable(toasts.constFirst()));
    }

    void closedDialogAndFailedPrinterAreNotSuccesses_data()
    {
        // The enum travels through the table as an int and is turned back when the printer is
        // made.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("toasts");
        // Closing the dialog is the user's own choice, so no message at all is expected, neither a
        // success nor an error.
        QTest::newRow("dialog closed: nothing printed, nothing claimed")
            << int(ScriptedPrinter::Answer::Closed) << QStringList();
        QTest::newRow("printer refused the job")
            << int(ScriptedPrinter::Answer::Fails)
            << QStringList{core::Lang::txt(u"yazdirma_hatasi"_s) + u": " +
                           core::Lang::txt(u"yazdirma_basarisiz"_s)};
    }

    void closedDialogAndFailedPrinterAreNotSuccesses()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, toasts);
        auto printer =
            std::make_shared<ScriptedPrinter>(ScriptedPrinter::Answer(answer), m_dir->path());
        widget::PrintSeams::setPrinter(printer);
        const auto printed =
            awaitWithin(finans::printPaymentReceipt(m_window.get(), cashCollection()), kLimit);
        // Both outcomes return the same false. Only the toasts tell them apart, which is why the
        // table carries them.
        QCOMPARE(printed, std::optional<bool>(false));
        QCOMPARE(printer->opened, 1);
        QCOMPARE(toastTexts(), toasts);
    }

private:
    // Prints one receipt and returns the text of its PDF. It can be used once per test or row:
    // after a second print there would be two files, and the result would be the marker.
    QString printedText(const QJsonObject &payment)
    {
        const auto printed =
            awaitWithin(finans::printPaymentReceipt(m_window.get(), payment), kLimit);
        // Three things end here: no answer within the limit, an answer of false, and a file count
        // other than one.
        if (printed != std::optional<bool>(true) || m_printer->files().size() != 1)
            return QStringLiteral("<not printed>");
        return pdfText(m_printer->files().constFirst());
    }

    // Copies the last receipt into STRAVON_RENDER_DIR, when set, for a look at the page.
    void keepForLooking(const QString &suffix) const
    {
        const QString renders = testsupport::renderDir();
        if (renders.isEmpty() || m_printer->files().isEmpty())
            return;
        const QString target = QDir(renders).filePath(u"payment_receipt_"_s + suffix + u".pdf");
        // QFile::copy does not overwrite an existing file, so without this a copy from an earlier
        // run would stay in place.
        QFile::remove(target);
        QFile::copy(m_printer->files().constLast(), target);
    }

    // Reads the toasts below the window that was also passed to printPaymentReceipt.
    QStringList toastTexts() const { return testsupport::toastTexts(m_window.get()); }

    // Optional, so that init can make a new folder for every row and cleanup can delete it at a
    // chosen moment.
    std::optional<QTemporaryDir> m_dir;
    // Shared with PrintSeams. Tests that set a ScriptedPrinter instead leave this one unused, with
    // an empty file list.
    std::shared_ptr<widget::PdfFileDocumentPrinter> m_printer;
    std::unique_ptr<QWidget> m_window;
};

// Written out instead of using QTEST_MAIN, because the zone has to be set before the application
// object exists. In the name Etc/GMT-3 the sign is reversed: minus means east of Greenwich.
int main(int argc, char *argv[])
{
    // Three hours east of UTC, so that an evening in UTC is already the next day locally.
    qputenv("TZ", "Etc/GMT-3");
    // Makes the C library read the changed TZ; setting the variable alone does not promise that.
    tzset();
    QApplication app(argc, argv);
    TestPaymentReceipt test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_payment_receipt.moc"
