/*
 * Builds a fixed frame once and refills its rows from the notifier's totals whenever the notifier
 * reports a change. The constructor creates the two holders and, where wanted, the credit field;
 * refresh then swaps a fresh content widget into each holder and fills it through addRow. Input
 * travels the other way: the credit field and the stopaj drop-down write their value into the
 * notifier and call calculateInvoice. The panel keeps no amounts of its own, only pointers to the
 * content now shown.
 */
#include "module/muhasebe/view/widget/document_totals_panel.h"

#include "core/i18n/lang.h"
#include "module/muhasebe/view/widget/payment_dialogs.h"
#include "widget/display/divider.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace muhasebe {

namespace {

// kSub rows are small and indented, and kGrand rows are bold with a large amount.
enum RowKind { kMain = 0, kSub = 1, kGrand = 2 };

// Label and amount of one row are styled separately. A main row's label gets an empty style and so
// keeps the inherited font, while its amount is set to 12pt.
QString rowStyle(int kind, bool amount)
{
    switch (kind) {
    case kSub:
        return QStringLiteral("font-size: 9pt;");
    case kGrand:
        return amount ? QStringLiteral("font-size: 16pt; font-weight: bold;")
                      : QStringLiteral("font-weight: bold;");
    default:
        return amount ? QStringLiteral("font-size: 12pt;") : QString();
    }
}

} // namespace

// The notifier is held by reference and must outlive the panel. The credit field and its error
// label are created only when both paymentSummary and sales are set, so code that touches m_credit
// has to allow for null.
DocumentTotalsPanel::DocumentTotalsPanel(FisFaturaParentNotifier &notifier,
                                         TotalsPanelOptions options, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_options(options)
{
    setObjectName(QStringLiteral("toplamlar"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretches add up to twelve in both branches (4 + 4 + 4 or 8 + 4), so the sums column
    // keeps its share of the width with or without the summary.
    if (m_options.paymentSummary) {
        auto *summaryColumn = new QWidget;
        summaryColumn->setObjectName(QStringLiteral("odemeOzeti"));
        auto *column = new QVBoxLayout(summaryColumn);
        column->setContentsMargins(0, 0, 0, 0);
        m_summary = new QWidget;
        (new QVBoxLayout(m_summary))->setContentsMargins(0, 0, 0, 0);
        column->addWidget(m_summary);
        if (m_options.sales) {
            // The credit field lives outside the refreshed rows, so typing keeps its focus.
            column->addWidget(
                new QLabel(core::Lang::txt(QStringLiteral("kullanilan_cuzdan_kredi"))));
            m_credit = new widget::TextController(QStringLiteral("0"), this);
            widget::STextInput::Options creditOptions;
            creditOptions.moneyInput = true;
            creditOptions.onChange = [this](const QString &text) {
                // The limit is the net payable of the last calculation. The credit is stored
                // before calculateInvoice runs, so that the calculation sees the new value.
                const AmountCheck check = checkCredit(text, m_notifier.totals().netOdenecekTutar);
                // A refused credit counts as none until it is corrected; the field says why.
                m_notifier.kullanilanKredi = check.amount.value_or(core::Money{});
                m_creditError->setText(check.error);
                m_creditError->setVisible(!check.error.isEmpty());
                m_notifier.calculateInvoice();
            };
            auto *credit = new widget::STextInput(m_credit, creditOptions);
            credit->setObjectName(QStringLiteral("kullanilanKredi"));
            column->addWidget(credit);
            m_creditError = new QLabel;
            m_creditError->setObjectName(QStringLiteral("krediHatasi"));
            m_creditError->setStyleSheet(QStringLiteral("color: #C62828; font-size: 9pt;"));
            m_creditError->setWordWrap(true);
            m_creditError->hide();
            column->addWidget(m_creditError);
        }
        column->addStretch(1);
        row->addWidget(summaryColumn, 4);
        row->addStretch(4);
    } else {
        row->addStretch(8);
    }
    m_sums = new QWidget;
    m_sums->setObjectName(QStringLiteral("toplamSutunu"));
    new QVBoxLayout(m_sums);
    m_sums->layout()->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_sums, 4);
    // The signal covers later changes only; the direct call after it fills the rows for the first
    // time.
    connect(&m_notifier, &core::ChangeNotifier::changed, this, &DocumentTotalsPanel::refresh);
    refresh();
}

// The search starts at the current content widgets and not at their holders. Replaced content may
// still await deletion with labels of the same object names, and a search from the holder could
// return an outdated one.
QLabel *DocumentTotalsPanel::amountLabel(const QString &name) const
{
    for (const QPointer<QWidget> &content : {m_sumsContent, m_summaryContent})
        if (content)
            if (auto *label = content->findChild<QLabel *>(name))
                return label;
    return nullptr;
}

// An empty text means there is no credit field; an untouched field gives "0".
QString DocumentTotalsPanel::creditText() const
{
    return m_credit ? m_credit->text() : QString();
}

void DocumentTotalsPanel::setCreditText(const QString &text)
{
    if (m_credit)
        m_credit->setText(text);
}

// Takes the grid row by reference and moves it on by one, so optional rows can be left out without
// leaving gaps. The name becomes the object name under which amountLabel finds the value.
void DocumentTotalsPanel::addRow(QGridLayout *grid, int &row, const char *labelKey,
                                 const QString &amount, const char *name, int kind)
{
    auto *label = new QLabel(core::Lang::txt(QString::fromLatin1(labelKey)));
    label->setStyleSheet(rowStyle(kind, false) +
                         (kind == kSub ? QStringLiteral("padding-left: 12px;") : QString()));
    auto *value = new QLabel(amount);
    value->setObjectName(QString::fromLatin1(name));
    value->setStyleSheet(rowStyle(kind, true));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, row, 0);
    grid->addWidget(value, row, 1);
    ++row;
}

// Rebuilds both blocks from scratch. Optional rows appear only for amounts above zero, so their
// labels do not exist otherwise.
void DocumentTotalsPanel::refresh()
{
    const DocumentTotals &t = m_notifier.totals();
    const QString icon = m_notifier.getCurrencyIcon();
    const auto money = [&icon](core::Money amount) -> QString {
        return amount.toString() + u' ' + icon;
    };
    // The holder stays and only its content is exchanged. The new content widget is returned so
    // that its pointer can be remembered for amountLabel.
    const auto replaceContent = [](QWidget *holder) {
        QLayout *layout = holder->layout();
        widget::clearLayout(layout);
        auto *content = new QWidget;
        layout->addWidget(content);
        return content;
    };

    m_sumsContent = replaceContent(m_sums);
    auto *sums = new QGridLayout(m_sumsContent);
    sums->setContentsMargins(0, 0, 0, 0);
    int r = 0;
    const core::Money zero;
    addRow(sums, r, "araToplam", money(t.faturaAraToplam), "araToplam", kMain);
    if (t.satirIndirimToplam > zero)
        addRow(sums, r, "satir_indirim_toplami", money(t.satirIndirimToplam), "satirIndirimToplam",
               kSub);
    // A divider takes a whole grid row across both columns, hence the r++ that addRow does for the
    // other rows.
    sums->addWidget(widget::divider(nullptr, widget::DividerLook().framedLine()), r++, 0, 1, 2);
    addRow(sums, r, "burut_toplam", money(t.burutToplam), "burutToplam", kMain);
    if (t.stopajTutar > zero)
        addRow(sums, r, "stopaj", money(t.stopajTutar), "stopaj", kSub);
    if (t.faturaOtvToplam > zero)
        addRow(sums, r, "toplam_otv", money(t.faturaOtvToplam), "toplamOtv", kSub);
    if (t.konaklamaToplam > zero)
        addRow(sums, r, "toplam_konaklama_vergisi", money(t.konaklamaToplam), "toplamKonaklama",
               kSub);
    sums->addWidget(widget::divider(nullptr, widget::DividerLook().framedLine()), r++, 0, 1, 2);
    addRow(sums, r, "toplam_kdv", money(t.kdvToplam), "toplamKdv", kMain);
    // All shares go into a single row, one per text line, such as "9/10 → " followed by the
    // amount.
    if (!t.tevkifatGruplari.isEmpty()) {
        QStringList groups;
        for (const auto &[share, amount] : t.tevkifatGruplari)
            groups << share + QStringLiteral(" → ") + money(amount);
        addRow(sums, r, "tevkifatlar", groups.join(u'\n'), "tevkifatlar", kSub);
    }
    sums->addWidget(widget::divider(nullptr, widget::DividerLook().framedLine()), r++, 0, 1, 2);
    addRow(sums, r, "genel_toplam", money(t.netOdenecekTutar), "genelToplam", kGrand);

    QList<widget::SDropDownModel> choices;
    QVariant selected;
    // The comparison is made on parsed numbers, so the stored rate need not be spelled like the
    // choice's id. An id that cannot be parsed becomes 0 and never matches, because a zero rate is
    // ruled out first.
    for (const SDropDownModel &choice : m_notifier.stopajOranlari) {
        choices.append({choice.id, choice.label});
        // A stored rate shows as its choice; rate 0 leaves the hint.
        if (!m_notifier.stopajOrani.isZero() &&
            Fixed4::parse(choice.id).value_or(Fixed4{}) == m_notifier.stopajOrani)
            selected = choice.id;
    }
    sums->addWidget(new QLabel(core::Lang::txt(QStringLiteral("stopaj_orani"))), r, 0);
    // The callback runs long after refresh has returned, so it holds a pointer to the notifier
    // instead of a reference to anything local.
    FisFaturaParentNotifier *notifier = &m_notifier;
    auto *stopaj = new widget::SDropDown(
        choices,
        [notifier](std::optional<widget::SDropDownModel> picked) {
            // Clearing the choice, or an id that is not a number, sets the rate to 0.
            notifier->stopajOrani =
                picked ? Fixed4::parse(picked->objectId).value_or(Fixed4{}) : Fixed4{};
            notifier->calculateInvoice();
        },
        selected);
    stopaj->setObjectName(QStringLiteral("stopajOrani"));
    sums->addWidget(stopaj, r, 1);

    // The holder exists only with the paymentSummary option; without it m_summaryContent stays
    // null and amountLabel skips it.
    if (m_summary) {
        m_summaryContent = replaceContent(m_summary);
        auto *summary = new QGridLayout(m_summaryContent);
        summary->setContentsMargins(0, 0, 0, 0);
        int s = 0;
        addRow(summary, s, "toplam_odenen", money(t.odenenToplam), "toplamOdenen", kSub);
        if (m_options.sales)
            addRow(summary, s, "toplam_taksit", money(t.taksitToplam), "toplamTaksit", kSub);
        summary->addWidget(widget::divider(nullptr, widget::DividerLook().framedLine()), s++, 0, 1,
                           2);
        addRow(summary, s, "acikta_meblag", money(t.aciktaMeblag), "aciktaMeblag", kGrand);
    }
}

} // namespace muhasebe
