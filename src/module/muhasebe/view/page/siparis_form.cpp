/*
 * Draws the form for a new sale or purchase and for editing a stored order, around a notifier that
 * holds the document. Each page fills its notifier, builds a SiparisForm on it and then starts the
 * load. Inputs write into the notifier; on its change signal the form compares shape() with the
 * shape last drawn and rebuilds when they differ, carrying the lines table and the totals over.
 * save() asks the notifier for a refusal, awaits the call and closes the page. The form refers to
 * the notifier without owning it, so it must be destroyed first.
 */
#include "module/muhasebe/view/page/siparis_form.h"

#include "core/i18n/lang.h"
#include "core/model/rest_result.h"
#include "core/module/module_manager.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "module/muhasebe/public/muhasebe_pages.h"
#include "module/muhasebe/view/page/form_parts.h"
#include "module/muhasebe/view/widget/document_totals_panel.h"
#include "module/muhasebe/view/widget/lines_table.h"
#include "module/muhasebe/view/widget/payment_dialogs.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/divider.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/table/responsive_table.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace muhasebe {

namespace {

QString sfTxt(const char *key)
{
    return core::Lang::txt(QString::fromUtf8(key));
}

// Captions by the document type: date, number, whether the customer is required, status row.
struct SfCaptions
{
    // Both captions are translation keys; headerGrid() turns them into text.
    const char *date;
    const char *number;
    // The two required flags put the star on a caption and nothing more; a save is refused by the
    // notifier's own check.
    bool numberRequired;
    bool customerRequired;
    // headerGrid() still leaves the status row out for a purchase, whatever this says.
    bool statusRow;
};

// An empty type counts as an order, so the form can be drawn before a type is set. Anything other
// than "retail" and "order" gets the invoice captions: "retail" stars neither number nor customer,
// "order" stars the customer, and an invoice stars both.
SfCaptions sfCaptions(const QString &type)
{
    if (type == QLatin1String("retail"))
        return {"fis_tarihi", "fis_no", false, false, false};
    if (type == QLatin1String("order") || type.isEmpty())
        return {"siparis_tarihi", "siparis_no", false, true, true};
    return {"fatura_tarihi", "fatura_no", true, true, true};
}

} // namespace

// Gives an empty list when there is no branch notifier. The branches are plain JSON objects, taken
// once when a page is created.
QList<QJsonObject> userBranches()
{
    QList<QJsonObject> branches;
    if (widget::BranchNotifier *notifier = branch::branchNotifier())
        for (const core::ServerRecord &record : notifier->tesisler())
            branches.append(formparts::plain(record));
    return branches;
}

// The user's current branch wins if it is among those offered; otherwise a sole branch is taken.
// With A and B offered and C current the result is empty and the user has to choose; with A alone
// offered it is A.
std::optional<QJsonObject> defaultBranch(const QList<QJsonObject> &branches)
{
    if (widget::BranchNotifier *notifier = branch::branchNotifier()) {
        if (const std::optional<core::ServerRecord> &current = notifier->tesis()) {
            for (const QJsonObject &offered : branches) {
                if (offered.value(QStringLiteral("objectId")).toString() == current->objectId())
                    return offered;
            }
        }
    }
    if (branches.size() == 1)
        return branches.first();
    return std::nullopt;
}

SiparisForm::SiparisForm(SiparisNotifier &notifier, bool edit, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_edit(edit)
{
    setObjectName(QStringLiteral("siparisFormu"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(m_scroll);
    // The dimmed layer that takes every input while the state loads or saves.
    m_busy = new QWidget(this);
    // The layer is in no layout, so resizeEvent() and rebuild() size it by hand, and it is raised
    // again after changes to stay above the scroll area.
    m_busy->setObjectName(QStringLiteral("yukleniyor"));
    m_busy->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 60);"));
    auto *busyLayout = new QVBoxLayout(m_busy);
    busyLayout->addWidget(
        formparts::label(sfTxt("yukleniyor"), QStringLiteral("color: white; font-size: 14pt;")), 0,
        Qt::AlignCenter);
    m_openSaved = [](QWidget *context, QString orderId) {
        core::Manager::openExtrenalPage(createSiparisGoruntulePage(orderId), context,
                                        {.title = std::nullopt, .noAppBar = true});
    };
    // Height and busy layer are updated on every change because that is cheap and disturbs no
    // input. The form is rebuilt only for a new shape, so typing that leaves the shape alone keeps
    // its focus.
    connect(&m_notifier, &core::ChangeNotifier::changed, this, [this] {
        fitLinesHeight();
        m_busy->setVisible(m_notifier.isLoading());
        m_busy->raise();
        if (shape() != m_shape)
            rebuild();
    });
    rebuild();
}

SiparisForm::~SiparisForm() = default;

// The height is 56 plus 86 per line, at least one line and at most 640: no line or one gives 142,
// six give 572, and seven would give 658 and are held at 640. It is a minimum, so the layout may
// still make the table taller.
void SiparisForm::fitLinesHeight()
{
    // The page scrolls as a whole: the table shows every line up to a screenful, then scrolls.
    if (m_lines)
        m_lines->setMinimumHeight(
            int(qMin<qsizetype>(640, 56 + 86 * qMax<qsizetype>(1, m_notifier.satirlar.size()))));
}

// Null until a rebuild has drawn the lines for the first time, which needs a chosen branch.
DocumentLinesTable *SiparisForm::linesTable() const
{
    return m_lines;
}

// Created in the same pass as the lines table, so it is null just as long.
DocumentTotalsPanel *SiparisForm::totalsPanel() const
{
    return m_totals;
}

void SiparisForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_busy->setGeometry(rect());
}

// A fingerprint of the state that decides which widgets exist and what the rebuilt ones show.
// Equal bytes mean no rebuild, so a new condition in rebuild(), branchRow(), customerBox() or
// headerGrid() usually needs a part here too, or its change stays invisible. Separators keep
// neighbouring values apart, so that 1 payment and 12 instalments cannot read like 11 and 2.
QByteArray SiparisForm::shape() const
{
    QByteArray shape;
    shape += formparts::idOf(m_notifier.seciliSube).toUtf8();
    shape += '|' + formparts::idOf(m_notifier.cari).toUtf8();
    shape += '|' + formparts::idOf(m_notifier.seciliDoviz).toUtf8();
    // Each of these two values is shown as a pair of check boxes acting as one choice, so a change
    // has to redraw the pair to unmark the other box.
    shape += '|' + m_notifier.kurAlisSatis.toUtf8() + '|' + m_notifier.stokDurumu.toUtf8();
    shape += m_notifier.selectedDocumentType ? m_notifier.selectedDocumentType->id.toUtf8()
                                             : QByteArray("-");
    shape += m_notifier.preparationError() ? "|p" : "|-";
    // The load error exists on the edit notifier alone; for a new document this part is simply
    // absent.
    if (auto *edit = dynamic_cast<const SiparisDuzenleNotifier *>(&m_notifier))
        shape += edit->loadError() ? "|f" : "|-";
    // Payments and instalments are lists of the form; the update button follows the invoiced check.
    shape += '|' + QByteArray::number(m_notifier.tahsilatlar.size()) + '|' +
             QByteArray::number(m_notifier.taksitler.size());
    shape += m_notifier.hasFaturaError() ? "|i" : "|-";
    // Set during a load that has no lines yet. When it ends the part flips from "|l" to "|-",
    // which draws the form with the loaded lists. A save of a document with lines leaves it
    // unchanged, so the inputs stay as they are.
    shape += m_notifier.isLoading() && m_notifier.satirlar.isEmpty() ? "|l" : "|-";
    return shape;
}

// Builds a complete new form and swaps it in. A load error replaces everything, a first load
// leaves the area empty, and without a branch little more than the branch row appears; the header,
// lines, totals, payments and button need a chosen branch.
void SiparisForm::rebuild()
{
    // Stored before the widgets are built, so a change signal raised meanwhile is compared with
    // the shape being drawn and does not start the same rebuild again.
    m_shape = shape();
    // The lines table and the totals outlive the rebuilds, so no editor loses its text.
    if (m_lines)
        m_lines->setParent(nullptr);
    // Both have to leave the old form before it is dropped, because a widget deletes its children
    // with it.
    if (m_totals)
        m_totals->setParent(nullptr);
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(12, 12, 12, 60);
    const auto *edit = dynamic_cast<const SiparisDuzenleNotifier *>(&m_notifier);
    if (edit && edit->loadError()) {
        column->addWidget(loadFailure());
    } else if (!(m_notifier.isLoading() && m_notifier.satirlar.isEmpty())) {
        column->addWidget(branchRow());
        const bool manyBranches = m_notifier.subeler.size() > 1;
        // With several branches and none chosen, this hint takes the place of everything that
        // depends on the branch.
        if (manyBranches && !m_notifier.seciliSube) {
            auto *warning = formparts::label(
                sfTxt("sube_secimi_yapin"),
                QStringLiteral("background: #FFF3E0; color: #E65100; padding: 8px;"));
            warning->setObjectName(QStringLiteral("subeUyari"));
            column->addWidget(warning);
        }
        if (m_notifier.seciliSube) {
            // A failed preparation is reported above the form and does not hide it, so entered
            // values stay visible while the user retries.
            if (m_notifier.preparationError()) {
                widget::SButton *retry =
                    shell::retryButton([this] { m_notifier.retryPreparation(); });
                retry->setObjectName(QStringLiteral("tekrarDene"));
                auto *error = new shell::ApiErrorWidget(
                    core::RestResult::failure(*m_notifier.preparationError()), retry);
                error->setObjectName(QStringLiteral("hazirlikHatasi"));
                column->addWidget(error);
            }
            column->addWidget(headerGrid());
            // Built on the first pass and then added again by later ones, so these options hold
            // for the life of the form; they may depend on m_edit but not on state that changes.
            if (!m_lines) {
                LinesTableOptions options;
                options.unitChoiceAlways = true;
                // A line counts as invoiced when its stored record says so. A line added during
                // this edit has no `kayit` and therefore never does.
                if (m_edit)
                    options.isInvoiced = [](const FisFaturaItemModel &line) {
                        return line.kayit &&
                               line.kayit->value(QStringLiteral("faturalandimi")).toBool(false);
                    };
                else
                    // Nothing is stored for the product: the new price holds for this document.
                    options.savePrice = [this](int) -> QCoro::Task<bool> {
                        widget::Template::showToastAlert(this,
                                                         QStringLiteral("fiyat_bu_belgede_degisti"),
                                                         {.type = QStringLiteral("success")});
                        co_return true;
                    };
                m_lines = new DocumentLinesTable(m_notifier, options);
                m_lines->setObjectName(QStringLiteral("siparisKalemleri"));
            }
            fitLinesHeight();
            column->addWidget(m_lines);
            auto *add = formparts::textButton(sfTxt("yeni_satir_ekle"), "yeniSatirEkle");
            add->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("add"), QColor(0x25, 0x6b, 0xff)));
            connect(add, &QPushButton::clicked, this, [this] {
                // The line is added first, so the calculation covers it.
                m_notifier.addSatir();
                m_notifier.calculateInvoice();
            });
            column->addWidget(add, 0, Qt::AlignHCenter);
            if (!m_edit)
                column->addWidget(widget::divider(nullptr, widget::DividerLook().framedLine()));
            // Like the lines table this is built once, so the direction read from isMasraf() here
            // is the one the panel keeps.
            if (!m_totals)
                m_totals = new DocumentTotalsPanel(
                    m_notifier, {.paymentSummary = !m_edit, .sales = !m_notifier.isMasraf()});
            column->addWidget(m_totals);
            if (!m_edit) {
                // Unlike the lines and the totals, this block is made anew on each rebuild. That
                // is why the numbers of payments and instalments are part of shape(): adding one
                // has to lead here.
                m_payments = documentPaymentsBlock(this, m_notifier, m_notifier.isMasraf());
                column->addWidget(m_payments);
            }
            // The alert stands in place of the update button, so no save can be started from the
            // form until the error is gone.
            if (m_edit && m_notifier.hasFaturaError()) {
                auto *alert = formparts::label(
                    sfTxt("satirdan_kucuk_kalem_var"),
                    QStringLiteral("background: #FFEBEE; color: #C62828; padding: 10px;"));
                alert->setObjectName(QStringLiteral("faturaUyari"));
                column->addWidget(alert);
            } else {
                auto *button = formparts::saveButton(sfTxt(m_edit ? "guncelle" : "kaydet"));
                connect(button, &QPushButton::clicked, this, [this] { save(); });
                column->addWidget(button);
            }
        }
    }
    column->addStretch(1);
    // takeWidget() hands the old form back without deleting it. It is deleted later, not at once,
    // because a rebuild can be started by a widget inside it, such as the button that clears the
    // customer; deleting that one while its click is still being handled would crash.
    QWidget *old = m_scroll->takeWidget();
    m_scroll->setWidget(form);
    if (old)
        old->deleteLater();
    m_busy->setGeometry(rect());
    m_busy->setVisible(m_notifier.isLoading());
    m_busy->raise();
}

// Call this only for an edit notifier that has a load error, as rebuild() checks: the static casts
// are not verified, and the error is read without a test.
QWidget *SiparisForm::loadFailure()
{
    const auto *edit = static_cast<const SiparisDuzenleNotifier *>(&m_notifier);
    auto *self = static_cast<SiparisDuzenleNotifier *>(&m_notifier);
    widget::SButton *retry = shell::retryButton([self] { self->loadOrderData(); });
    retry->setObjectName(QStringLiteral("tekrarDene"));
    auto *box = new shell::ApiErrorWidget(core::RestResult::failure(sfTxt("siparis_yuklenemedi") +
                                                                    QStringLiteral(": ") +
                                                                    *edit->loadError()),
                                          retry);
    box->setObjectName(QStringLiteral("yuklemeHatasi"));
    return box;
}

// With a single branch there is nothing to choose and the card is left out. The customer comes
// second because it appears only once a branch is set.
QWidget *SiparisForm::branchRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_notifier.subeler.size() > 1) {
        auto *branch = new QWidget;
        branch->setObjectName(QStringLiteral("subeKarti"));
        auto *col = new QVBoxLayout(branch);
        col->setContentsMargins(0, 0, 0, 0);
        col->addWidget(formparts::label(sfTxt("sube") + QStringLiteral("*")));
        if (m_edit) {
            // A stored order keeps its branch.
            const QString name =
                m_notifier.seciliSube
                    ? m_notifier.seciliSube->value(QStringLiteral("branchName")).toString()
                    : sfTxt("sube_hatasi");
            col->addWidget(formparts::label(name, QStringLiteral("font-weight: bold;")));
        } else {
            widget::SParseDropDown::Options options;
            options.hepsiEkle = false;
            options.emptyLabel = QStringLiteral(" - ");
            options.selectedItem = formparts::record(m_notifier.seciliSube);
            auto *drop = new widget::SParseDropDown(
                formparts::records(m_notifier.subeler), QStringLiteral("branchName"),
                [this](std::optional<core::ServerRecord> picked) {
                    // An empty pick is ignored, so a chosen branch can be exchanged but not
                    // cleared.
                    if (picked)
                        m_notifier.setSelectedBranch(formparts::plain(*picked));
                },
                options);
            drop->setObjectName(QStringLiteral("sube"));
            col->addWidget(drop);
        }
        layout->addWidget(branch, 1);
    }
    if (m_notifier.seciliSube)
        layout->addWidget(customerBox(), 1);
    return row;
}

// Shows either the ways to find a customer or the chosen one. The search, the new customer button
// and the clear button all end in chooseCustomer(), whose notification redraws this box in its
// other state.
QWidget *SiparisForm::customerBox()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("cariKutusu"));
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    const bool purchase = m_notifier.isMasraf();
    const QString type =
        m_notifier.selectedDocumentType ? m_notifier.selectedDocumentType->id : QString();
    col->addWidget(
        formparts::label(sfTxt(purchase ? "tedarikci" : "musteri") +
                         (sfCaptions(type).customerRequired ? QStringLiteral("*") : QString())));
    auto *row = new QHBoxLayout;
    if (!m_notifier.cari) {
        auto *searchButton = new QPushButton(
            tmpl::MaterialIcon::icon(QStringLiteral("search"), palette().color(QPalette::Text)),
            sfTxt(purchase ? "tedarikci_secimi" : "musteri_secimi"));
        searchButton->setObjectName(QStringLiteral("musteriSec"));
        auto *search =
            new usersearch::UserSelectPopup(searchButton, [this](const core::ServerRecord &user) {
                chooseCustomer(formparts::plain(user));
            });
        row->addWidget(search, 1);
        auto *fresh = formparts::newCustomerButton(
            this, sfTxt(purchase ? "yeni_tedairkci" : "yeni_musteri"),
            [this](const QJsonObject &created) { chooseCustomer(created); });
        row->addWidget(fresh);
    } else {
        // A fixed customer gets no clear button, and since the search shows only without a
        // customer, it cannot be exchanged here either.
        if (!m_notifier.musteriSabit) {
            auto *clear = formparts::removeButton("cariTemizle");
            connect(clear, &QToolButton::clicked, this, [this] { chooseCustomer(std::nullopt); });
            row->addWidget(clear);
        }
        const QJsonObject &cari = *m_notifier.cari;
        // `uname` is preferred and `nameSurname` is the fallback. A company with "A" and "B" in
        // these fields shows A with B below it in small type; a person whose `uname` is empty
        // shows B alone.
        QString name = cari.value(QStringLiteral("uname")).toString();
        if (name.isEmpty())
            name = cari.value(QStringLiteral("nameSurname")).toString();
        auto *names = new QVBoxLayout;
        auto *nameLabel =
            formparts::label(name, QStringLiteral("font-weight: bold; font-size: 12pt;"));
        nameLabel->setObjectName(QStringLiteral("cariAdi"));
        names->addWidget(nameLabel);
        if (cari.value(QStringLiteral("isCompany")).toBool(false))
            names->addWidget(
                formparts::label(cari.value(QStringLiteral("nameSurname")).toString(),
                                 QStringLiteral("color: palette(mid); font-size: 10pt;")));
        row->addLayout(names, 1);
    }
    col->addLayout(row);
    return box;
}

// Lays out caption and field pairs from the notifier's current state. Most inputs write back
// directly without raising a change signal, so filling them in does not rebuild the grid under the
// user's hands.
QWidget *SiparisForm::headerGrid()
{
    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("siparisBasligi"));
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 8, 0, 8);
    const QString type =
        m_notifier.selectedDocumentType ? m_notifier.selectedDocumentType->id : QString();
    const SfCaptions captions = sfCaptions(type);
    const bool purchase = m_notifier.isMasraf();
    int row = 0;
    // Several rows are conditional, so positions come from the running `row` instead of fixed
    // numbers; the dividers below advance it as well. The object name is set here, replacing one
    // the field may already have.
    const auto place = [&](const QString &caption, QWidget *field, const char *name) {
        field->setObjectName(QString::fromLatin1(name));
        layout->addWidget(formparts::label(caption), row, 0);
        layout->addWidget(field, row, 1);
        ++row;
    };
    place(sfTxt("islem_tipi"),
          formparts::label(sfTxt(purchase ? "masraf" : "satis"),
                           purchase ? QStringLiteral("color: #C62828; font-size: 15pt;")
                                    : QStringLiteral("color: #2E7D32; font-size: 15pt;")),
          "islemTipi");

    widget::SDateInput::Options dateOptions;
    // Dates run from 1900 to the last second of today, so a future day is outside the offered
    // range. The upper end is fixed when the grid is built.
    dateOptions.firstDate = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    dateOptions.lastDate = QDateTime(QDate::currentDate(), QTime(23, 59, 59));
    const QDateTime shown = QDateTime::fromString(m_notifier.tarihText.left(23),
                                                  QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (shown.isValid())
        dateOptions.initalizedValue = shown;
    place(sfTxt(captions.date) + QStringLiteral("*"),
          new widget::SDateInput(
              [this](QDateTime picked) {
                  m_notifier.tarihText = picked.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
              },
              dateOptions),
          "tarih");

    // Two types share one name here: the module's own SDropDownModel has `id`, the widget's has
    // `objectId`. The identifier also serves as the translation key of the caption.
    QList<widget::SDropDownModel> departments;
    for (const SDropDownModel &choice : m_notifier.departmanlar)
        departments.append({choice.id, core::Lang::txt(choice.id)});
    place(sfTxt("islem_departman") + QStringLiteral("*"),
          new widget::SDropDown(
              departments,
              [this](std::optional<widget::SDropDownModel> picked) {
                  // Cleared before the search, so an empty pick leaves no department instead of
                  // silently keeping the old one.
                  m_notifier.departman.reset();
                  if (picked)
                      for (const SDropDownModel &choice : m_notifier.departmanlar)
                          if (choice.id == picked->objectId)
                              m_notifier.departman = choice;
              },
              m_notifier.departman ? QVariant(m_notifier.departman->id) : QVariant()),
          "departman");

    // `selected` is captured by reference and written long after this function has returned, so
    // callers must pass a member of the notifier. An empty pick clears the member.
    const auto recordChoice = [this](const QList<QJsonObject> &list, const char *label,
                                     std::optional<QJsonObject> &selected, bool empty) {
        widget::SParseDropDown::Options options;
        options.hepsiEkle = empty;
        options.emptyLabel = QStringLiteral(" - ");
        options.selectedItem = formparts::record(selected);
        return new widget::SParseDropDown(
            formparts::records(list), QString::fromLatin1(label),
            [&selected](std::optional<core::ServerRecord> picked) {
                selected =
                    picked ? std::optional<QJsonObject>(formparts::plain(*picked)) : std::nullopt;
            },
            options);
    };
    place(sfTxt("proje_kampanya"),
          recordChoice(m_notifier.projeler, "projeAdi", m_notifier.secilenProje, true), "proje");
    // A sale shows the status for orders and invoices, not for retail receipts. The last argument
    // lets the list of a stored order take the extra entry that a new order's list lacks.
    if (!purchase && captions.statusRow)
        place(sfTxt("siparis_durumu"),
              recordChoice(m_notifier.siparisDurumlari, "name", m_notifier.secilenSiparisDurumu,
                           m_edit),
              "siparisDurumu");
    // The controller goes with the grid on a rebuild. Each keystroke is stored in the notifier,
    // and the next controller starts from there, so the typed number survives.
    auto *number = new widget::TextController(m_notifier.faturaNo, grid);
    connect(number, &widget::TextController::textChanged, this,
            [this](const QString &text) { m_notifier.faturaNo = text; });
    place(sfTxt(captions.number) + (captions.numberRequired ? QStringLiteral("*") : QString()),
          new widget::STextInput(number), "belgeNo");
    place(
        sfTxt("satis_temsilcisi"),
        recordChoice(m_notifier.satisTemsilcileri, "nameSurname", m_notifier.secilenTemsilci, true),
        "temsilci");

    // Shown also while no currency is chosen: the save asks for one here.
    if (m_notifier.dovizler.size() > 1 || !m_notifier.seciliDoviz) {
        layout->addWidget(widget::divider(nullptr, widget::DividerLook().framedLine()), row++, 0, 1,
                          2);
        widget::SParseDropDown::Options options;
        options.hepsiEkle = false;
        options.emptyLabel = QStringLiteral(" - ");
        options.selectedItem = formparts::record(m_notifier.seciliDoviz);
        const QString icon =
            m_notifier.seciliDoviz ? m_notifier.getCurrencyIcon() : QStringLiteral("₺");
        place(icon + QStringLiteral("  ") + sfTxt("doviz") + QStringLiteral("*"),
              new widget::SParseDropDown(
                  formparts::records(m_notifier.dovizler), QStringLiteral("currencyName"),
                  [this](std::optional<core::ServerRecord> picked) {
                      // Just the identifier is passed on; chooseCurrency() finds the full currency
                      // object for it.
                      if (picked)
                          chooseCurrency(picked->objectId());
                  },
                  options),
              "doviz");
    }
    // A rate is needed only for a foreign currency. A currency without the `mainCurrency` field is
    // treated as foreign, so its rate row shows.
    if (m_notifier.seciliDoviz &&
        !m_notifier.seciliDoviz->value(QStringLiteral("mainCurrency")).toBool(false)) {
        auto *rateBox = new QWidget;
        auto *rateRow = new QHBoxLayout(rateBox);
        rateRow->setContentsMargins(0, 0, 0, 0);
        for (const auto &[side, key] :
             {std::pair{"alis", "alis_kuru"}, std::pair{"satis", "satis_kuru"}}) {
            auto *box = new QCheckBox(sfTxt(key));
            box->setObjectName(QString::fromLatin1(key));
            box->setChecked(m_notifier.kurAlisSatis == QLatin1String(side));
            const QString value = QString::fromLatin1(side);
            // `clicked` comes from the user and not from setChecked(), so marking the stored side
            // never selects a rate by itself.
            connect(box, &QCheckBox::clicked, this, [this, value] { m_notifier.kurSec(value); });
            rateRow->addWidget(box);
        }
        auto *rate = new widget::TextController(m_notifier.kurText, rateBox);
        connect(rate, &widget::TextController::textChanged, this,
                [this](const QString &text) { m_notifier.setKurText(text); });
        widget::STextInput::Options rateOptions;
        rateOptions.moneyInput = true;
        // The suffix puts the main currency over the chosen one, as in "₺ / $ ", so the rate reads
        // as the price of one unit of the chosen currency.
        rateOptions.suffix =
            formparts::label(m_notifier.getMainCurrencyIcon() + QStringLiteral(" / ") +
                             m_notifier.getCurrencyIcon() + QStringLiteral(" "));
        auto *rateInput = new widget::STextInput(rate, rateOptions);
        rateInput->setObjectName(QStringLiteral("kurText"));
        rateRow->addWidget(rateInput, 1);
        auto *fixed = new QCheckBox(sfTxt("sabitKur"));
        fixed->setObjectName(QStringLiteral("sabitKur"));
        fixed->setChecked(m_notifier.sabitKur);
        // Connected after setChecked(), because `toggled` would also be raised for that initial
        // value.
        connect(fixed, &QCheckBox::toggled, this, [this](bool on) { m_notifier.sabitKur = on; });
        rateRow->addWidget(fixed);
        place(sfTxt("kur") + QStringLiteral("*"), rateBox, "kur");
    }

    layout->addWidget(widget::divider(nullptr, widget::DividerLook().framedLine()), row++, 0, 1, 2);
    auto *stock = new QWidget;
    auto *stockRow = new QHBoxLayout(stock);
    stockRow->setContentsMargins(0, 0, 0, 0);
    // The stored values are "aktif" and "pasif" in both directions; only the captions differ,
    // since a purchase brings stock in and a sale takes it out.
    const std::array<std::pair<const char *, const char *>, 2> choices =
        purchase
            ? std::array<std::pair<const char *, const char *>, 2>{{{"aktif",
                                                                     "stok_girisi_yapilsin"},
                                                                    {"pasif",
                                                                     "stok_girisi_yapilmasin"}}}
            : std::array<std::pair<const char *, const char *>, 2>{
                  {{"aktif", "stok_cikisi_yapilsin"}, {"pasif", "stok_cikisi_yapilmasin"}}};
    for (const auto &[status, key] : choices) {
        auto *box = new QCheckBox(sfTxt(key));
        box->setObjectName(QStringLiteral("stok_") + QString::fromLatin1(status));
        box->setChecked(m_notifier.stokDurumu == QLatin1String(status));
        const QString value = QString::fromLatin1(status);
        connect(box, &QCheckBox::clicked, this, [this, value] { m_notifier.setStokDurumu(value); });
        stockRow->addWidget(box);
    }
    stockRow->addStretch();
    place(sfTxt(purchase ? "stok_girisi" : "stok_cikisi"), stock, "stok");
    layout->setColumnStretch(1, 1);
    return grid;
}

// Takes a found, a newly created or no customer. The notification is what makes the choice
// visible: the customer's identifier is part of shape(), so the form is rebuilt.
void SiparisForm::chooseCustomer(std::optional<QJsonObject> customer)
{
    m_notifier.cari = std::move(customer);
    m_notifier.notifyListeners();
}

// Looks the currency up in the notifier's own list, so dovizSec() receives the object as it was
// loaded. An identifier that is not in the list changes nothing.
void SiparisForm::chooseCurrency(const QString &currencyId)
{
    for (const QJsonObject &currency : std::as_const(m_notifier.dovizler))
        if (currency.value(QStringLiteral("objectId")).toString() == currencyId) {
            m_notifier.dovizSec(currency);
            return;
        }
}

// Runs in a fixed order: guard, refusal check, call, result, closing. False means that nothing was
// saved as far as this form knows, and the page stays open unless it was closed from elsewhere.
QCoro::Task<bool> SiparisForm::save()
{
    // A second click during a running save ends here, so one document is not sent twice.
    if (m_saving)
        co_return false;
    auto *edit = dynamic_cast<SiparisDuzenleNotifier *>(&m_notifier);
    // Creating and updating have separate checks, each giving a translation key or nothing. The
    // check comes before the busy state and the call, so a refused form stays as it was.
    if (const std::optional<QString> refusal =
            edit ? edit->updateRefusal() : m_notifier.saveRefusal()) {
        core::MessageDialog::show(core::Lang::txt(*refusal));
        co_return false;
    }
    QPointer<SiparisForm> self(this);
    core::SaveBusy busy;
    // The guard and the loading state change together: the first blocks repeated saves, the second
    // shows the layer over the inputs.
    busy.set = [self](bool on) {
        self->m_saving = on;
        self->m_notifier.setLoadingStatus(on);
    };
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(this, busy, edit ? edit->guncellemeCagrisi() : m_notifier.kayitCagrisi());
    const std::optional<core::RestResult> result = co_await std::move(saving);
    // Covers a page destroyed during the wait and a save without a result; in both cases nothing
    // below may run.
    if (!self || !result)
        co_return false;
    // Renewed after a success and not before, so a repeated attempt after a failed save keeps the
    // same key.
    m_notifier.renewIdempotencyKey();
    m_savedId = result->result.toObject().value(QStringLiteral("objectId")).toString();
    const bool sale = !m_notifier.isMasraf();
    if (edit) {
        widget::Template::showToastAlert(this, QStringLiteral("kayit_guncellendi"),
                                         {.type = QStringLiteral("success")});
    } else {
        widget::Template::showToastAlert(
            this, sale ? QStringLiteral("satis_kaydedildi") : QStringLiteral("masraf_kaydedildi"),
            {.type = QStringLiteral("success")});
    }
    // The page closes with the order's identifier; a new sale's detail opens in its place.
    const QString id = m_savedId;
    // Everything needed after closing is copied into locals first, since popFrom() may destroy
    // this form. The detail opens over the main context, because the form can no longer serve as
    // its parent.
    const OpenSaved open = m_openSaved;
    QPointer<QWidget> opener(core::Manager::mainContext());
    core::Navigator::popFrom(this, QVariant(id));
    // A purchase and an update merely close. The opener is tested too, as it may be missing or
    // already gone.
    if (!edit && sale && open && opener)
        open(opener, id);
    co_return true;
}

// The notifier is filled before the form is built, because the form's constructor draws from it at
// once.
YeniSiparisPage::YeniSiparisPage(FaturaType direction, std::optional<QJsonObject> customer,
                                 QList<QJsonObject> branches, QWidget *parent)
    : QWidget(parent)
    , m_notifier(std::make_unique<SiparisNotifier>())
{
    setObjectName(direction == FaturaType::alis ? QStringLiteral("YeniAlis")
                                                : QStringLiteral("YeniSatis"));
    m_notifier->init(std::move(customer), direction);
    // The first document type is preselected, so the list must not be empty at this point: first()
    // has no valid result for an empty list.
    m_notifier->selectedDocumentType = m_notifier->documentTypes.first();
    m_notifier->subeler = std::move(branches);
    if (const std::optional<QJsonObject> preset = defaultBranch(m_notifier->subeler))
        m_notifier->seciliSube = *preset;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_form = new SiparisForm(*m_notifier, false);
    layout->addWidget(m_form);
    // Started last, when the form is already listening, so the loading state and its end are both
    // drawn.
    m_notifier->fetch();
}

// Left to the base class, the form would be deleted as a child after the members, and so after the
// notifier it still refers to.
YeniSiparisPage::~YeniSiparisPage()
{
    // The form watches the state; it goes first.
    delete m_form;
}

// No branch or document type is preset here, unlike on the page for a new document. Until the
// notifier has a branch, the form shows nothing below the branch row.
SiparisDuzenle::SiparisDuzenle(QString orderId, QList<QJsonObject> branches, QWidget *parent)
    : QWidget(parent)
    , m_notifier(std::make_unique<SiparisDuzenleNotifier>())
{
    setObjectName(QStringLiteral("SiparisDuzenle"));
    m_notifier->siparisId = std::move(orderId);
    m_notifier->subeler = std::move(branches);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_form = new SiparisForm(*m_notifier, true);
    layout->addWidget(m_form);
    // The identifier has to be set before this call, and the form has to exist so that it can show
    // the loading state or a load error.
    m_notifier->loadOrderData();
}

SiparisDuzenle::~SiparisDuzenle()
{
    // Deleted by hand for the same reason as in YeniSiparisPage: the notifier member must outlive
    // the form.
    delete m_form;
}

} // namespace muhasebe
