/*
 * Shows the projects in a table and edits one in a form, each widget drawing from its own
 * notifier. The list redraws its body when its notifier reports a change; search, filter, paging
 * and row actions call the notifier and leave the drawing to that signal. The form copies each
 * input into its notifier as it changes and lets the notifier save. When the form closes, control
 * returns to formAc(), which reloads the list. The coroutines hold the page in a QPointer, because
 * it may be closed while they wait.
 */
#include "module/muhasebe/view/page/proje_pages.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/table/responsive_table.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace muhasebe {

namespace {

QString pTxt(const char *key)
{
    return core::Lang::txt(QString::fromLatin1(key));
}

// The extra entry has an empty identifier, which the list passes to filterByStatus() to mean no
// status filter. The edit form leaves it out, so a project cannot be given a blank status there.
QList<widget::SDropDownModel> statusChoices(bool withAll)
{
    QList<widget::SDropDownModel> out;
    if (withAll)
        out.append({QString(), pTxt("tum_durumlar")});
    for (const QString &status : projeStatuses())
        out.append({status, projeStatusLabel(status)});
    return out;
}

// A stored text that projeLocalTime() cannot read shows as "-"; a local time of 5 March 2024, half
// past two in the afternoon, shows as "05.03.2024 14:30".
QString shownTime(const QString &stored)
{
    const std::optional<QDateTime> local = projeLocalTime(stored);
    return local ? local->toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QStringLiteral("-");
}

} // namespace

// ---- form ------------------------------------------------------------------------------------

ProjeFormu::ProjeFormu(std::optional<QJsonObject> proje, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new ProjeFormNotifier(this))
{
    setObjectName(QStringLiteral("projeFormu"));
    // rebuild() fetches this layout through layout() and reads its starting values from the
    // notifier, so both the layout and init() have to come before it.
    new QVBoxLayout(this);
    m_notifier->init(std::move(proje));
    rebuild();
}

void ProjeFormu::rebuild()
{
    QLayout *layout = this->layout();
    widget::clearLayout(layout);
    auto *form = new QWidget;
    auto *grid = new QGridLayout(form);
    int r = 0;
    // `r` is captured by reference and moves on after each field, so it ends as the free row for
    // the save button. A new project fills rows 0 to 3 and saves in row 4; an existing one has the
    // status in row 4 and saves in row 5.
    const auto place = [&](const char *key, QWidget *field) {
        grid->addWidget(new QLabel(pTxt(key)), r, 0);
        grid->addWidget(field, r++, 1);
    };
    // The controller belongs to the form widget, not to the page, so it goes together with the
    // inputs that use it.
    auto *name = new widget::TextController(m_notifier->name, form);
    connect(name, &widget::TextController::textChanged, this,
            [this](const QString &text) { m_notifier->name = text; });
    auto *nameInput = new widget::STextInput(name);
    nameInput->setObjectName(QStringLiteral("projeAdi"));
    place("proje_adi", nameInput);
    // The button shows the choice as well as starting it: the customer's name once there is one,
    // else the prompt.
    auto *customer = new QPushButton(m_notifier->userName.isEmpty() ? pTxt("musteri_secimi_yapin")
                                                                    : m_notifier->userName);
    customer->setObjectName(QStringLiteral("musteri"));
    auto *pick =
        new usersearch::UserSelectPopup(customer, [this, customer](const core::ServerRecord &user) {
            // Identifier, name and caption are set together, so the button cannot show one
            // customer while another is saved.
            m_notifier->userId = user.objectId();
            m_notifier->userName = user.get(QStringLiteral("nameSurname")).toString();
            customer->setText(m_notifier->userName);
        });
    place("musteri", pick);
    // The toolkit's own range: a project may run past any fixed year.
    const auto dateField = [this](std::optional<QDateTime> &slot, const char *name) {
        // The callback below keeps a reference to `slot` and writes the picked time straight into
        // it, so callers must pass a member of the notifier, not a local copy.
        widget::SDateInput::Options options;
        options.type = QStringLiteral("datetime");
        options.initalizedValue = slot;
        auto *input = new widget::SDateInput([&slot](QDateTime picked) { slot = picked; }, options);
        input->setObjectName(QString::fromLatin1(name));
        return input;
    };
    place("baslangic_tarihi", dateField(m_notifier->startDate, "baslangic"));
    place("bitis_tarihi", dateField(m_notifier->expiryDate, "bitis"));
    // A new project gets no status choice; the field appears when the form was opened with a
    // project.
    if (m_notifier->proje) {
        auto *status = new widget::SDropDown(
            statusChoices(false),
            [this](std::optional<widget::SDropDownModel> picked) {
                // An empty pick leaves the former status in place.
                if (picked)
                    m_notifier->status = picked->objectId;
            },
            QVariant(m_notifier->status));
        status->setObjectName(QStringLiteral("durum"));
        place("durum", status);
    }
    auto *save = new QPushButton(pTxt("kaydet"));
    save->setObjectName(QStringLiteral("kaydet"));
    save->setEnabled(!m_notifier->isLoading());
    connect(save, &QPushButton::clicked, this, [this] {
        // The page is passed as a parameter instead of being captured: a coroutine copies its
        // parameters into its frame, while the captures would die with this temporary lambda at
        // the first suspension. The result is dropped because kaydet() closes the page itself.
        core::fireAndForget(
            [](QPointer<ProjeFormu> self) -> QCoro::Task<> {
                if (!self)
                    co_return;
                QCoro::Task<bool> saving = self->kaydet();
                co_await std::move(saving);
            }(this),
            "project save");
    });
    grid->addWidget(save, r, 1);
    grid->setColumnStretch(1, 1);
    layout->addWidget(form);
    static_cast<QVBoxLayout *>(layout)->addStretch();
}

// The project given at construction decides between update and create. After a failed save the
// page stays open with what was typed.
QCoro::Task<bool> ProjeFormu::kaydet()
{
    QPointer<ProjeFormu> self(this);
    QCoro::Task<bool> saving =
        m_notifier->proje ? m_notifier->updateProje() : m_notifier->saveProje();
    const bool saved = co_await std::move(saving);
    // The page may have been destroyed during the wait; the result is still returned, but no
    // member may be touched.
    if (!self)
        co_return saved;
    if (saved)
        core::Navigator::popFrom(this, true);
    co_return saved;
}

// ---- list ------------------------------------------------------------------------------------

ProjeListesi::ProjeListesi(QWidget *parent)
    : QWidget(parent)
    , m_notifier(new ProjePageNotifier(this))
{
    setObjectName(QStringLiteral("projeListesi"));
    // The default opener waits for the page to close, not just to open, because formAc() reloads
    // the list as soon as this task completes.
    m_openForm = [](QWidget *context, std::optional<QJsonObject> proje) -> QCoro::Task<> {
        core::PageOptions options;
        options.title = pTxt(proje ? "proje_duzenle" : "yeni_proje");
        QCoro::Task<QVariant> opened =
            core::Manager::openExtrenalPage(new ProjeFormu(proje), context, options);
        co_await std::move(opened);
    };
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    auto *search = new widget::TextController(QString(), this);
    connect(search, &widget::TextController::textChanged, this,
            [this](const QString &text) { m_notifier->searchProje(text); });
    widget::STextInput::Options searchOptions;
    searchOptions.hintText = QStringLiteral("proje_ara");
    auto *searchInput = new widget::STextInput(search, searchOptions);
    searchInput->setObjectName(QStringLiteral("projeAra"));
    bar->addWidget(searchInput, 2);
    // The initial value is the empty identifier, so the drop-down starts on the entry for all
    // statuses.
    auto *status = new widget::SDropDown(
        statusChoices(true),
        [this](std::optional<widget::SDropDownModel> picked) {
            // A cleared choice and the entry for all statuses both arrive as an empty string, so
            // they filter alike.
            core::fireAndForget(m_notifier->filterByStatus(picked ? picked->objectId : QString()),
                                "project filter");
        },
        QVariant(QString()));
    status->setObjectName(QStringLiteral("durumFiltresi"));
    bar->addWidget(status, 1);
    auto *add = new QPushButton(pTxt("yeni_proje"));
    add->setObjectName(QStringLiteral("yeniProje"));
    connect(add, &QPushButton::clicked, this,
            [this] { core::fireAndForget(formAc(std::nullopt), "project form"); });
    bar->addWidget(add);
    layout->addLayout(bar);
    // The table lives in its own container, apart from the search field and the filter. rebuild()
    // empties this container alone, so the search field keeps its text and focus while results
    // change.
    m_body = new QWidget(this);
    new QVBoxLayout(m_body);
    layout->addWidget(m_body, 1);
    // Connected before the load starts, so the changes it reports are drawn. The direct rebuild()
    // call fills the body until the first of them arrives.
    connect(m_notifier, &core::ChangeNotifier::changed, this, &ProjeListesi::rebuild);
    rebuild();
    core::fireAndForget(m_notifier->init(), "project list");
}

// Both sums come from one detail answer and are joined as "quotations: A ₺  ·  invoices: B ₺",
// with translated captions.
QString ProjeListesi::toplamMetni(const QJsonObject &detail)
{
    const ProjeToplamlari sums = projeToplamlari(detail);
    return pTxt("teklifler") + QStringLiteral(": ") + sums.teklifler.toString() +
           QStringLiteral(" ₺  ·  ") + pTxt("faturalar") + QStringLiteral(": ") +
           sums.faturalar.toString() + QStringLiteral(" ₺");
}

// The opener reports no result, so the list is reloaded after a cancelled form too. The project is
// taken by value because it has to survive until the opener is called with it.
QCoro::Task<> ProjeListesi::formAc(std::optional<QJsonObject> proje)
{
    QPointer<ProjeListesi> self(this);
    QCoro::Task<> opened = m_openForm(this, std::move(proje));
    co_await std::move(opened);
    // The list may have been closed while the form was open, and m_notifier would have gone with
    // it.
    if (!self)
        co_return;
    QCoro::Task<> reloading = m_notifier->refreshList();
    co_await std::move(reloading);
}

// The identifier is taken by value: a reference could dangle once the coroutine is suspended and
// the row's button is gone.
QCoro::Task<> ProjeListesi::detayGoster(QString projeId)
{
    QPointer<ProjeListesi> self(this);
    QCoro::Task<std::optional<QJsonObject>> loading = m_notifier->getProjeDetay(projeId);
    const std::optional<QJsonObject> detail = co_await std::move(loading);
    // Without a detail answer no dialog opens.
    if (!self || !detail)
        co_return;
    const QJsonObject proje = detail->value(QStringLiteral("proje")).toObject();
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    // The name is placed inside rich text, so it must be escaped; otherwise a "<" in it would be
    // read as markup and part of the name would vanish.
    col->addWidget(
        new QLabel(QStringLiteral("<b>%1</b>")
                       .arg(proje.value(QStringLiteral("projeAdi")).toString().toHtmlEscaped())));
    col->addWidget(new QLabel(projeStatusLabel(proje.value(QStringLiteral("status")).toString())));
    col->addWidget(new QLabel(proje.value(QStringLiteral("namesurname")).toString()));
    auto *sums = new QLabel(toplamMetni(*detail));
    sums->setObjectName(QStringLiteral("projeToplamlari"));
    col->addWidget(sums);
    QCoro::Task<QVariant> shown = core::Manager::openPopupPage(content, this, pTxt("proje_detayi"));
    co_await std::move(shown);
}

// Draws one of three states: error with retry, busy label, or table with an optional button for
// more rows. It clears the body first, so whatever it shows must be derivable from the notifier.
void ProjeListesi::rebuild()
{
    QLayout *layout = m_body->layout();
    widget::clearLayout(layout);
    // clearLayout() has just dropped the old table, and the early return below may leave no new
    // one, so table() must give null until one is built.
    m_table = nullptr;
    if (!m_notifier->isInitialized) {
        // The error shows while no load is running; during a retry the busy label takes its place.
        if (m_notifier->loadError && !m_notifier->isLoading()) {
            auto *retry = new QPushButton(pTxt("tekrar_dene"));
            retry->setObjectName(QStringLiteral("tekrarDene"));
            connect(retry, &QPushButton::clicked, this,
                    [this] { core::fireAndForget(m_notifier->refreshList(), "project retry"); });
            layout->addWidget(new shell::ApiErrorWidget(
                core::RestResult::failure(*m_notifier->loadError), retry));
        } else {
            auto *busy = new QLabel(pTxt("yukleniyor"));
            busy->setAlignment(Qt::AlignCenter);
            layout->addWidget(busy);
        }
        return;
    }
    // The table's items are positions in filteredItems, not the projects themselves; the cell
    // builder looks the project up when it is called.
    QList<QVariant> rows;
    for (int i = 0; i < m_notifier->filteredItems.size(); ++i)
        rows.append(i);
    QList<widget::TableCell> headers;
    for (const char *key :
         {"proje_adi", "musteri", "baslangic_tarihi", "bitis_tarihi", "durum", "islem"})
        headers.append({pTxt(key), widget::TextStyle{13, 700}});
    // Both width lists, the headers and the cells appended below have six entries in the same
    // order, so a new column has to be added to all four.
    m_table = new widget::ResponsiveTable(
        {{0, 200}, {0, 160}, 140, 140, 120, 150}, headers, rows, {200, 160, 140, 140, 120, 150},
        [this](QWidget *, const QVariant &item, int) {
            QList<widget::TableCell> cells;
            const int i = item.toInt();
            // The filtered list can shrink after the table was built, for instance from 20 rows to
            // 3 by a search. A late call for row 10 then gets no cells instead of reading past the
            // end.
            if (i >= m_notifier->filteredItems.size())
                return cells;
            const QJsonObject entry = m_notifier->filteredItems.at(i);
            cells.append({entry.value(QStringLiteral("projeAdi")).toString()});
            QString customer = entry.value(QStringLiteral("namesurname")).toString();
            // A company name goes on a second line under the person's name; without one the cell
            // has a single line.
            if (!entry.value(QStringLiteral("companyname")).toString().isEmpty())
                customer +=
                    QLatin1Char('\n') + entry.value(QStringLiteral("companyname")).toString();
            cells.append({customer});
            cells.append({shownTime(entry.value(QStringLiteral("startDate")).toString())});
            cells.append({shownTime(entry.value(QStringLiteral("expiryDate")).toString())});
            const QString status = entry.value(QStringLiteral("status")).toString();
            widget::TableCell chip{projeStatusLabel(status)};
            chip.style = widget::TextStyle{12, 600, projeStatusColor(status)};
            cells.append(chip);
            widget::TableCell actions;
            // The table gets a function that builds the buttons, not the buttons themselves. It
            // captures the entry by value, so each button keeps acting on its own project even if
            // the positions in filteredItems shift.
            actions.widget = [this, entry]() -> QWidget * {
                auto *box = new QWidget;
                auto *row = new QHBoxLayout(box);
                row->setContentsMargins(0, 0, 0, 0);
                const QString id = entry.value(QStringLiteral("objectId")).toString();
                // The name serves both as the object name and as the translation key of the
                // caption.
                const auto button = [&](const char *name) {
                    auto *b = new QToolButton(box);
                    b->setObjectName(QString::fromLatin1(name));
                    b->setText(pTxt(name));
                    b->setAutoRaise(true);
                    row->addWidget(b);
                    return b;
                };
                connect(button("detay"), &QToolButton::clicked, this,
                        [this, id] { core::fireAndForget(detayGoster(id), "project detail"); });
                connect(button("duzenle"), &QToolButton::clicked, this,
                        [this, entry] { core::fireAndForget(formAc(entry), "project form"); });
                // Page and identifier are coroutine parameters, so they stay valid while the
                // confirmation is open, even if a redraw removes this button.
                connect(button("sil"), &QToolButton::clicked, this, [this, id] {
                    core::fireAndForget(
                        [](QPointer<ProjeListesi> self, QString id) -> QCoro::Task<> {
                            if (!self)
                                co_return;
                            widget::ConfirmOptions options;
                            options.title = pTxt("proje_sil");
                            options.destructive = true;
                            QCoro::Task<bool> asking =
                                widget::Template::confirmDialog(self.data(), {}, options);
                            const bool confirmed = co_await std::move(asking);
                            // Checked again after the dialog, because the page can disappear while
                            // it is open. Without a confirmation nothing is sent.
                            if (!self || !confirmed)
                                co_return;
                            QCoro::Task<bool> deleting = self->m_notifier->projeSil(id);
                            co_await std::move(deleting);
                        }(this, id),
                        "project delete");
                });
                return box;
            };
            cells.append(actions);
            return cells;
        });
    m_table->setObjectName(QStringLiteral("projeTablosu"));
    layout->addWidget(m_table);
    if (m_notifier->hasMore) {
        auto *more = new QPushButton(pTxt("daha_fazla_yukle"));
        more->setObjectName(QStringLiteral("dahaFazla"));
        // Disabled during a load, so a second click cannot ask for more while the first request is
        // still running.
        more->setEnabled(!m_notifier->isLoading());
        connect(more, &QPushButton::clicked, this,
                [this] { core::fireAndForget(m_notifier->loadMore(), "project page"); });
        layout->addWidget(more);
    }
}

} // namespace muhasebe
