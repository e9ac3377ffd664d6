/*
 * A report page lists incoming e-invoices, and pressing a title cell opens a detail page for that
 * row. The detail page loads the invoice and then its PDF, draws itself from its members, and lets
 * the user accept or reject the invoice while its status permits. After a state change the detail
 * page is redrawn whole by rebuild() from m_loading, m_error, m_fatura, m_pdf and m_answering, so
 * these are set first and rebuild() is called afterwards. The network work runs in coroutines that
 * can outlive the page, hence the guarded pointers checked after each wait.
 */
#include "module/muhasebe/view/page/fatura/gelen_e_faturalar.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "media/media_entry.h"
#include "module/muhasebe/constants/efatura_constants.h"
#include "module/muhasebe/view/report/fatura_raporlari.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "report/column/cell_builders.h"
#include "report/model/report_row_model.h"
#include "report/notifier/report_notifier.h"
#include "report/view/report_table_view.h"
#include "shell/api_error_widget.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/layout/rebuild.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace muhasebe {

namespace {

using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::TableSize;

QString gelenTxt(const char *key)
{
    return core::Lang::txt(QString::fromLatin1(key));
}

// Reads a code that may arrive as a JSON number or as text: 70 and "70" both give 70. Null, an
// empty string, a missing field or text such as "abc" gives no value instead of 0, so an unknown
// code is not mistaken for a real one.
EFaturaConstants::Code codeOf(const QJsonValue &value)
{
    if (value.isDouble())
        return int(value.toDouble());
    bool ok = false;
    const int code = value.toString().toInt(&ok);
    return ok ? EFaturaConstants::Code(code) : std::nullopt;
}

// A missing or non-numeric totalAmount reads as 0, and an amount that Money cannot represent falls
// back to a default Money, so the cell always has text. A row without a currency is shown as TRY.
QString amountText(const QJsonObject &row)
{
    const std::optional<core::Money> amount =
        core::Money::fromDouble(row.value(QStringLiteral("totalAmount")).toDouble());
    const QString currency = row.value(QStringLiteral("currency")).toString();
    return amount.value_or(core::Money{}).toString() + u' ' +
           (currency.isEmpty() ? QStringLiteral("TRY") : currency);
}

// Builds a column whose text is computed from the whole row, not from the single cell value,
// because some columns combine fields. Both builders keep their own copy of the function, as they
// are called long after this returns. Columns are centred except targetTitle, which holds long
// names.
AutoReportColumn gelenColumn(const QString &name, TableSize width,
                             std::function<QString(const QJsonObject &)> text)
{
    AutoReportColumn column = AutoReportColumn::named(name);
    column.width = width;
    column.mobileWidth = width;
    if (name != QLatin1String("targetTitle"))
        column.align = Qt::AlignCenter;
    column.viewBuilder = [text](const QJsonObject &row, const QJsonValue &) {
        return report::textCell(text(row));
    };
    // The column's value goes through the same function as the painted cell, so the two cannot
    // drift apart. The row arrives here as a reader and has to be turned into an object first.
    column.valueBuilder = [text](const report::RowReader &row, const QJsonValue &) {
        return text(rowFields(row));
    };
    return column;
}

// One colour gives the whole badge: full strength for the text, alpha 26 of 255 (about 10%) for
// the fill and 77 (about 30%) for the border. HexArgb is needed because the plain name() drops the
// alpha; #2E7D32 becomes #1a2e7d32 for the fill and #4d2e7d32 for the border. The object name lets
// the label be found on the page.
QLabel *badge(const QString &text, const QColor &color, const QString &name)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border: 1px solid %3; border-radius: 10px; "
                       "padding: 4px 8px;")
            .arg(color.name(),
                 QColor(color.red(), color.green(), color.blue(), 26).name(QColor::HexArgb),
                 QColor(color.red(), color.green(), color.blue(), 77).name(QColor::HexArgb)));
    return label;
}

} // namespace

GelenEFaturalar::GelenEFaturalar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("gelenEFaturalar"));
    report::CoreReportModel::Params params;
    params.gelecekTarihSecimi = false;
    params.showBranch = false;
    params.allDateStart = true;
    m_model = std::make_shared<report::CoreReportModel>(params);
    report::CoreAutoReportPage *page = mount(this);
    // The column name compared here has to stay the same as the one given in sColumns(); presses
    // on other columns do nothing.
    page->onColumnPressed(this, [this](const QJsonObject &row, const QString &column) {
        if (column == QLatin1String("targetTitle"))
            openDetail(row);
    });
}

QList<AutoReportColumn> GelenEFaturalar::sColumns()
{
    return {
        gelenColumn(QStringLiteral("executionDate"), 160,
                    [](const QJsonObject &row) {
                        const QString text =
                            localTimeText(row.value(QStringLiteral("executionDate")),
                                          QStringLiteral("dd.MM.yyyy"));
                        // localTimeText's "-" is turned into an empty cell here, unlike the
                        // invoice number column, which shows a dash when empty.
                        return text == QLatin1String("-") ? QString() : text;
                    }),
        gelenColumn(QStringLiteral("invoiceNumber"), 140,
                    [](const QJsonObject &row) {
                        const QString number =
                            row.value(QStringLiteral("invoiceNumber")).toString();
                        return number.isEmpty() ? QStringLiteral("-") : number;
                    }),
        gelenColumn(QStringLiteral("type"), 100,
                    [](const QJsonObject &row) {
                        return EFaturaConstants::getTypeLabel(
                            codeOf(row.value(QStringLiteral("type"))));
                    }),
        gelenColumn(QStringLiteral("tipType"), 100,
                    [](const QJsonObject &row) {
                        return EFaturaConstants::getTipTypeLabel(
                            codeOf(row.value(QStringLiteral("tipType"))));
                    }),
        gelenColumn(QStringLiteral("targetTitle"), TableSize(0, 250),
                    [](const QJsonObject &row) {
                        QString title = row.value(QStringLiteral("targetTitle")).toString();
                        if (title.isEmpty())
                            title = QStringLiteral("-");
                        const QString vkn = row.value(QStringLiteral("targetVknTckn")).toString();
                        // The tax number goes on a second line under the title, so a row that has
                        // one needs room for two lines of text.
                        return vkn.isEmpty() ? title : title + u'\n' + vkn;
                    }),
        gelenColumn(QStringLiteral("orderId"), 160,
                    [](const QJsonObject &row) {
                        // Whether the invoice has been taken in is read from orderId alone: an
                        // empty or missing id counts as still waiting.
                        return row.value(QStringLiteral("orderId")).toString().isEmpty()
                                   ? gelenTxt("alinmayi_bekliyor")
                                   : gelenTxt("iceri_alindi");
                    }),
        gelenColumn(QStringLiteral("status"), 160,
                    [](const QJsonObject &row) {
                        return EFaturaConstants::getGelenStatusLabel(
                            codeOf(row.value(QStringLiteral("status"))));
                    }),
        gelenColumn(QStringLiteral("totalAmount"), 120, amountText),
    };
}

// Fetches one page of rows for the report. The call takes the end date first and the start date
// last, so the order of these arguments matters.
QCoro::Task<core::RestResult> GelenEFaturalar::sOnQuery(report::ReportModelPtr model)
{
    return m_api.gelenEFaturalar(model->endDate, int(model->limit), int(model->skip),
                                 model->startDate);
}

// The page is created without a parent, so until it is handed to the manager this code has to free
// it. The guard and the page are passed as parameters, not captured: parameters are copied into
// the coroutine frame, while captures would vanish with the temporary lambda at the first
// suspension.
void GelenEFaturalar::openDetail(const QJsonObject &row)
{
    auto *detail = new GelenFaturaDetay(row.value(QStringLiteral("objectId")).toString());
    core::fireAndForget(
        [](QPointer<GelenEFaturalar> self, QWidget *page) -> QCoro::Task<> {
            if (!self) {
                delete page;
                co_return;
            }
            QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, self.data(), {});
            co_await std::move(opened);
        }(this, detail),
        "incoming invoice detail");
}

GelenFaturaDetay::GelenFaturaDetay(QString objectId, QWidget *parent)
    : QWidget(parent)
    , m_objectId(std::move(objectId))
{
    setObjectName(QStringLiteral("gelenFaturaDetay"));
    // The question asked before an answer is sent, awaited by answer(). One function serves both
    // cases: accept picks the texts, and a rejection is marked as destructive.
    m_confirm = [this](bool accept) -> QCoro::Task<bool> {
        widget::ConfirmOptions options;
        options.title = gelenTxt(accept ? "onay" : "reddetme");
        options.description = gelenTxt(accept ? "fatura_onaylamak_istediginizden_emin_misiniz"
                                              : "fatura_reddetmek_istediginizden_emin_misiniz");
        options.destructive = !accept;
        QCoro::Task<bool> asking = widget::Template::confirmDialog(this, {}, options);
        co_return co_await std::move(asking);
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    // The stack must exist by now, because rebuild() clears and fills it, and load() calls
    // rebuild() again before its first wait.
    rebuild();
    core::fireAndForget(load(), "incoming invoice load");
}

// Used for the first load, the retry button and the refresh after an answer. The old error is
// cleared but m_fatura is kept, so a refresh goes on showing the invoice, while a first load shows
// the waiting text.
QCoro::Task<> GelenFaturaDetay::load()
{
    QPointer<GelenFaturaDetay> self(this);
    m_loading = true;
    m_error.clear();
    rebuild();
    QCoro::Task<core::RestResult> loading = m_api.gelenEFaturaDetay(m_objectId);
    const core::RestResult result = co_await std::move(loading);
    // The user may close the page during the request; after that no member may be touched, so this
    // check follows each wait before any state is used.
    if (!self)
        co_return;
    if (!result.success) {
        m_error = result.messageOr(gelenTxt("bir_hata_olustu"));
    } else {
        // A successful reply can still lack a usable invoice. No object under "fatura" is reported
        // as not found, and an object without "__className" as a general error; m_fatura is
        // replaced only when both tests pass.
        const QJsonValue fatura = result.result.toObject().value(QStringLiteral("fatura"));
        if (!fatura.isObject())
            m_error = gelenTxt("fatura_bulunamadi");
        else if (!fatura.toObject().contains(QStringLiteral("__className")))
            m_error = gelenTxt("bir_hata_olustu");
        else
            m_fatura = fatura.toObject();
    }
    // The PDF request needs the id from the invoice just read, so it comes second and is skipped
    // after an error. Bytes already held are not fetched again when an answer reloads the page,
    // whereas an earlier failed download, which left m_pdf empty, is tried again.
    if (m_error.isEmpty() && m_pdf.isEmpty()) {
        QCoro::Task<PdfBytes> fetching =
            m_api.pdfIndir(m_objectId, m_fatura.value(QStringLiteral("id")).toString());
        const PdfBytes pdf = co_await std::move(fetching);
        if (!self)
            co_return;
        m_pdf = pdf.bytes;
        // A PDF failure is kept apart from m_error, so the invoice data and the answer buttons
        // remain usable and the text merely takes the document's place.
        m_pdfError = pdf.error.value_or(QString());
    }
    m_loading = false;
    rebuild();
}

// Gives true once the service has taken the answer, and false if one is already running, the user
// declines, the page closes or the service refuses. The outcome of the reload does not change the
// result; a load error is shown by the page itself.
QCoro::Task<bool> GelenFaturaDetay::answer(bool accept)
{
    QPointer<GelenFaturaDetay> self(this);
    if (m_answering)
        co_return false;
    QCoro::Task<bool> asking = m_confirm(accept);
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed)
        co_return false;
    EFaturaGelenApi *api = &m_api;
    const QString id = m_objectId;
    // A refusal is shown and the page given back; an answer reloads the invoice.
    QCoro::Task<std::optional<core::RestResult>> sending = core::awaitedSave(
        this,
        {.set =
             [self](bool on) {
                 self->m_answering = on;
                 // Switching on redraws at once so that both buttons are disabled during the
                 // request. Switching off does not redraw, because each path below does so itself:
                 // the refusal through rebuild(), the success through load().
                 if (on)
                     self->rebuild();
             }},
        [api, id, accept] {
            return accept ? api->gelenEFaturaOnayla(id) : api->gelenEFaturaReddet(id);
        });
    const std::optional<core::RestResult> answered = co_await std::move(sending);
    if (!self)
        co_return false;
    if (!answered) {
        rebuild();
        co_return false;
    }
    core::MessageDialog::show(
        gelenTxt(accept ? "fatura_basariyla_onaylandi" : "fatura_basariyla_reddedildi"),
        core::MessageDialogType::success);
    // The status is read again from the service instead of being altered locally, so the badge and
    // the buttons follow what was stored.
    QCoro::Task<> reloading = load();
    co_await std::move(reloading);
    co_return true;
}

// Bridges the button clicks to the coroutine and drops its result, since answer() already shows
// the outcome. The guard is a parameter for the same lifetime reason as in openDetail().
void GelenFaturaDetay::sendAnswer(bool accept)
{
    core::fireAndForget(
        [](QPointer<GelenFaturaDetay> self, bool accept) -> QCoro::Task<> {
            if (!self)
                co_return;
            QCoro::Task<bool> answering = self->answer(accept);
            co_await std::move(answering);
        }(this, accept),
        "incoming invoice answer");
}

// Builds the left side from m_fatura afresh on each redraw. The caller takes ownership of the
// returned panel, which has no parent yet.
QWidget *GelenFaturaDetay::infoPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("bilgiler"));
    auto *col = new QVBoxLayout(panel);
    const EFaturaConstants::Code status = codeOf(m_fatura.value(QStringLiteral("status")));
    col->addWidget(badge(EFaturaConstants::getGelenStatusLabel(status),
                         EFaturaConstants::getGelenStatusColor(status), QStringLiteral("durum")));
    auto *kinds = new QHBoxLayout;
    const EFaturaConstants::Code type = codeOf(m_fatura.value(QStringLiteral("type")));
    const EFaturaConstants::Code tip = codeOf(m_fatura.value(QStringLiteral("tipType")));
    kinds->addWidget(badge(EFaturaConstants::getTypeLabel(type),
                           EFaturaConstants::getTypeColor(type), QStringLiteral("senaryo")));
    kinds->addWidget(badge(EFaturaConstants::getTipTypeLabel(tip),
                           EFaturaConstants::getTipTypeColor(tip), QStringLiteral("tip")));
    col->addLayout(kinds);
    // Adds a titled two-column box to the panel. The title spans both columns in row 0 and the
    // entries start at row 1; an empty value is shown as a dash. Each key serves both as the
    // label's translation key and as the value label's object name, so renaming one changes both.
    const auto card = [&](const char *title, const QList<QPair<const char *, QString>> &rows) {
        auto *box = new QWidget;
        auto *grid = new QGridLayout(box);
        grid->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(gelenTxt(title))), 0, 0, 1, 2);
        int r = 1;
        for (const auto &[key, value] : rows) {
            grid->addWidget(new QLabel(gelenTxt(key)), r, 0);
            auto *shown = new QLabel(value.isEmpty() ? QStringLiteral("-") : value);
            shown->setObjectName(QString::fromLatin1(key));
            shown->setWordWrap(true);
            // The increment belongs to this second call, so the label and its value share a row
            // before r moves on.
            grid->addWidget(shown, r++, 1);
        }
        col->addWidget(box);
    };
    const QString date = localTimeText(m_fatura.value(QStringLiteral("executionDate")),
                                       QStringLiteral("dd.MM.yyyy"));
    card("fatura_bilgileri",
         {{"fatura_no", m_fatura.value(QStringLiteral("invoiceNumber")).toString()},
          {"senaryo", EFaturaConstants::getTypeLabel(type)},
          {"fatura_tipi", EFaturaConstants::getTipTypeLabel(tip)},
          {"tarih", date},
          {"tutar", amountText(m_fatura)}});
    card("gonderen_bilgileri",
         {{"firma_adi", m_fatura.value(QStringLiteral("targetTitle")).toString()},
          {"vergi_no", m_fatura.value(QStringLiteral("targetVknTckn")).toString()}});
    // The answer buttons exist for this one status code. A status sent as "70" is also matched,
    // since codeOf() has converted it, while a missing status has no value, compares unequal and
    // shows no buttons.
    if (status == 70) {
        auto *accept = new QPushButton(m_answering ? gelenTxt("yukleniyor") : gelenTxt("onayla"));
        accept->setObjectName(QStringLiteral("onayla"));
        accept->setEnabled(!m_answering);
        accept->setStyleSheet(QStringLiteral("QPushButton { background: #2E7D32; color: white; "
                                             "padding: 8px; border-radius: 4px; }"));
        connect(accept, &QPushButton::clicked, this, [this] { sendAnswer(true); });
        auto *reject = new QPushButton(gelenTxt("reddet"));
        reject->setObjectName(QStringLiteral("reddet"));
        reject->setEnabled(!m_answering);
        reject->setStyleSheet(QStringLiteral("QPushButton { color: #C62828; border: 1px solid "
                                             "#C62828; padding: 8px; border-radius: 4px; }"));
        connect(reject, &QPushButton::clicked, this, [this] { sendAnswer(false); });
        col->addWidget(accept);
        col->addWidget(reject);
    }
    col->addStretch();
    return panel;
}

// Replaces the shown page with a new one. The order of the tests matters: waiting text appears
// only while there is no invoice yet, an error hides an invoice loaded earlier, and otherwise the
// invoice is drawn, even during a reload.
void GelenFaturaDetay::rebuild()
{
    widget::clearStack(m_stack);
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    if (m_loading && m_fatura.isEmpty()) {
        auto *busy = new QLabel(gelenTxt("yukleniyor"));
        busy->setAlignment(Qt::AlignCenter);
        layout->addWidget(busy);
    } else if (!m_error.isEmpty()) {
        auto *retry = new QPushButton(gelenTxt("tekrar_dene"));
        retry->setObjectName(QStringLiteral("tekrarDene"));
        connect(retry, &QPushButton::clicked, this,
                [this] { core::fireAndForget(load(), "incoming invoice retry"); });
        layout->addWidget(new shell::ApiErrorWidget(core::RestResult::failure(m_error), retry));
    } else {
        auto *row = new QHBoxLayout;
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setWidget(infoPanel());
        // The stretch factors 3 and 9 give the details about a quarter of the width and the
        // document the rest.
        row->addWidget(scroll, 3);
        QWidget *document = nullptr;
        if (!m_pdf.isEmpty()) {
            document = media::createPdfPages(m_pdf);
        } else {
            auto *missing = new QLabel(m_pdfError);
            missing->setAlignment(Qt::AlignCenter);
            document = missing;
        }
        // The name is set on whichever widget was made, so "pdf" finds the pages or the error text
        // alike.
        document->setObjectName(QStringLiteral("pdf"));
        row->addWidget(document, 9);
        layout->addLayout(row);
    }
    m_stack->addWidget(page);
}

} // namespace muhasebe
