/*
 * Shows one lead as a page: a load fetches it from the server into m_data, and rebuild() then
 * draws the whole body afresh from that data and from a few view choices kept in the page (tab,
 * timeline filter and length, playbook search). Clicks either change such a choice and rebuild, or
 * start a coroutine that talks to the server and usually ends in reload(). Loads are numbered, so
 * when several overlap only the latest may change the page. Coroutines hold the page through a
 * QPointer, because it can be closed while they wait. The builders read m_data unchecked and rely
 * on rebuild() to call them only when it is filled.
 */
#include "module/crm/view/page/lead/lead_detail_page.h"

#include "core/async/coroutine_log.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "core/settings/setting_controller.h"
#include "module/crm/crm_constants.h"
#include "module/crm/view/page/lead/lead_ciro_page.h"
#include "module/crm/view/page/lead/lead_widgets.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "shell/not_built_panel.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace crm {

using core::Lang;

namespace {

//! Below this width the two columns stand one above the other.
constexpr int kTwoColumnWidth = 900;

// Fixed accents that do not follow the theme. Several parts share them, so changing one shade
// changes them together: kRed marks a lost lead, a canceled task and the delete button alike.
const QColor kBlue(0x19, 0x76, 0xd2);
const QColor kOrange(0xf5, 0x7c, 0x00);
const QColor kGreen(0x2e, 0x7d, 0x32);
const QColor kRed(0xd3, 0x2f, 0x2f);
const QColor kPurple(0x7b, 0x1f, 0xa2);
const QColor kIndigo(0x30, 0x3f, 0x9f);
const QColor kTeal(0x00, 0x79, 0x6b);

// Gives the field only when it really is a string; a missing field, a null, a number or an object
// all come back empty. Callers take empty to mean "no value", so a number is left out rather than
// converted.
QString ldText(const core::ServerRecord &record, const char *key)
{
    const QJsonValue value = record.get(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

// Reads a name out of an embedded object. A field that is missing or is not an object turns into
// an empty object, and its name into an empty string, so a category holding just an id string also
// shows "N/A".
QString ldNamed(const core::ServerRecord &record, const char *key, const char *name)
{
    const QString text =
        record.get(QLatin1String(key)).toObject().value(QLatin1String(name)).toString();
    return text.isEmpty() ? QStringLiteral("N/A") : text;
}

// yetkiHatasi reports a permission error, so the result is turned round: no error means allowed.
// The builders use it to decide which controls exist at all.
bool ldAllowed(QLatin1StringView key)
{
    return !core::AccountService::yetkiHatasi(kModuleName, QString(key));
}

// Maps a lead status to its accent; "converted" and "won" share green. Any other status, the empty
// one included, takes the theme's primary colour, read at call time so that it follows the current
// theme.
QColor ldStatusColor(const QString &status)
{
    if (status == u"new")
        return kBlue;
    if (status == u"contacted")
        return kOrange;
    if (status == u"qualified")
        return kPurple;
    if (status == u"converted" || status == u"won")
        return kGreen;
    if (status == u"lost")
        return kRed;
    return tmpl::getColors().primary;
}

// The table is built once, on the first call, and shared afterwards. A type without an entry, or
// an empty one, gets the "assignment" icon, so callers need no check of their own.
QString ldTaskIcon(const QString &type)
{
    static const QHash<QString, QString> icons{
        {QStringLiteral("call_in"), QStringLiteral("phone_callback")},
        {QStringLiteral("call_out"), QStringLiteral("phone_forwarded")},
        {QStringLiteral("call"), QStringLiteral("phone")},
        {QStringLiteral("note"), QStringLiteral("note")},
        {QStringLiteral("social_media"), QStringLiteral("share")},
        {QStringLiteral("sms"), QStringLiteral("sms")},
        {QStringLiteral("email"), QStringLiteral("email")},
        {QStringLiteral("whatsapp"), QStringLiteral("chat")},
        {QStringLiteral("meeting"), QStringLiteral("groups")},
        {QStringLiteral("appointment"), QStringLiteral("event")},
        {QStringLiteral("visit"), QStringLiteral("location_on")},
        {QStringLiteral("follow_up"), QStringLiteral("restart_alt")},
        {QStringLiteral("trial"), QStringLiteral("fitness_center")}};
    return icons.value(type, QStringLiteral("assignment"));
}

// The layout is always a QHBoxLayout, and callers depend on that: QWidget::layout() returns a
// plain QLayout, so they static_cast it back to reach addStretch and addLayout. With a null parent
// the caller must place the row in a layout or box that takes it over.
QWidget *ldRow(QWidget *parent, int spacing = 8)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return row;
}

// Returns null instead of an empty row when there are no chips, so that the caller's layout gets
// no extra gap; callers test the result before adding it.
QWidget *ldChips(const QList<PayloadChip> &chips, QWidget *parent)
{
    if (chips.isEmpty())
        return nullptr;
    QWidget *row = ldRow(parent);
    row->setObjectName(QStringLiteral("leadPayloadChips"));
    for (const PayloadChip &chip : chips)
        row->layout()->addWidget(leadChip(chip.text, chip.icon, tmpl::getColors().primary, row));
    // The stretch at the end takes the spare width, which keeps the chips together at the leading
    // edge.
    static_cast<QHBoxLayout *>(row->layout())->addStretch(1);
    return row;
}

QLabel *ldTinted(const QString &text, QWidget *parent, bool italic = false)
{
    QLabel *label = leadText(text, 13, false, tmpl::getColors().onSurface, parent);
    label->setObjectName(QStringLiteral("leadDetailText"));
    // setStyleSheet replaces the whole sheet of the label, so its text rules are written again in
    // front of the new ones; with the background rules alone the label would lose them.
    label->setStyleSheet(
        widget::textRules(label) +
        QStringLiteral("background:%1;border-radius:6px;padding:8px;%2")
            .arg(widget::cssColor(widget::style::withOpacity(tmpl::getColors().primary, 0.06)),
                 italic ? QStringLiteral("font-style:italic;") : QString()));
    return label;
}

QWidget *ldAvatar(const QString &name, QWidget *parent)
{
    // The first character in upper case, so "deniz" shows "D"; an empty name shows "?".
    const QString shown = name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
    QLabel *avatar = widget::textLabel(shown, 13, true, tmpl::getColors().primary, parent);
    avatar->setObjectName(QStringLiteral("leadAvatar"));
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setFixedSize(30, 30);
    // A radius of 15 is half of the fixed 30 pixels, which makes the square a circle. Size and
    // radius have to change together.
    avatar->setStyleSheet(
        widget::textRules(avatar) +
        QStringLiteral("background:%1;border-radius:15px;")
            .arg(widget::cssColor(widget::style::withOpacity(tmpl::getColors().primary, 0.15))));
    return avatar;
}

// The owner name for display, with a translated fallback. Code that must tell a missing owner from
// a named one has to read "ownername" itself.
QString ldOwnerName(const core::ServerRecord &activity)
{
    const QString name = ldText(activity, "ownername");
    return name.isEmpty() ? Lang::txt(QStringLiteral("bilinmeyen")) : name;
}

// One seam for the whole process, created on first use. It stays in force for pages opened later
// until setLoadSeam replaces it.
LeadDetailPage::LoadSeam &ldSeam()
{
    static LeadDetailPage::LoadSeam seam;
    return seam;
}

} // namespace

// Set it before the page is constructed if the first load is to pass through it, since the
// constructor already starts that load.
void LeadDetailPage::setLoadSeam(LoadSeam seam)
{
    ldSeam() = std::move(seam);
}

// ---- page ---------------------------------------------------------------------------------------

LeadDetailPage::LeadDetailPage(QString leadId, std::optional<QString> initialTab, QWidget *parent)
    : QWidget(parent)
    , m_leadId(std::move(leadId))
    , m_initialTab(std::move(initialTab))
    , m_leadApi(std::make_shared<LeadApi>())
    , m_actionApi(std::make_shared<LeadActionApi>())
    , m_selectedTab(m_initialTab.value_or(tab::aktiviteler))
    , m_noteController(new widget::TextController({}, this))
    , m_statusNoteController(new widget::TextController({}, this))
    , m_activityNoteController(new widget::TextController({}, this))
    , m_playbookSearchController(new widget::TextController({}, this))
    , m_root(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("leadDetailPage"));
    m_root->setContentsMargins(0, 0, 0, 0);
    // There is no data yet, so this draws the loading panel, which stays until the load started on
    // the next line replaces it. The text controllers belong to the page and not to the body, so
    // what was typed survives later rebuilds.
    rebuild();
    reload();
}

LeadDetailPage::~LeadDetailPage()
{
    // Makes the number of a load in flight outdated, so a reply that arrives from here on fails
    // the isCurrent test and does not touch a page that is being taken apart.
    m_latest.invalidate();
}

// Starts a load and returns at once. It shows no spinner by itself: the page keeps its present
// content until the reply comes. Callers that want the spinner set m_loading and rebuild first, as
// showBusy() does.
void LeadDetailPage::reload()
{
    core::fireAndForget(runLoad(this), "crm lead load");
}

// Goes through the QPointer instead of this, because the page can be destroyed while the request
// is under way. The pointer is a parameter, so it lives in the coroutine's own frame across the
// wait.
QCoro::Task<> LeadDetailPage::runLoad(QPointer<LeadDetailPage> self)
{
    // Each load takes a new number. If load 2 starts while load 1 is waiting, the reply of load 1
    // is dropped whenever it comes, so an older state cannot overwrite a newer one.
    const quint64 generation = self->m_latest.next();
    // The api and the id are copied into the coroutine, so the request does not depend on the page
    // staying alive until it is answered.
    std::shared_ptr<LeadApi> api = self->m_leadApi;
    const QString leadId = self->m_leadId;
    // A seam receives the ordinary request as a callable, so it can hold it back, run it or answer
    // in its place. Without a seam the request starts right here.
    QCoro::Task<core::RestResult> call =
        ldSeam() ? ldSeam()([api, leadId] { return api->getLeadDetail(leadId); })
                 : api->getLeadDetail(leadId);
    const core::RestResult reply = co_await std::move(call);
    // The null test has to come first, since the second one reads the page. A load that was
    // overtaken ends here in silence, without loadFinished; the newer load reports instead.
    if (!self || !self->m_latest.isCurrent(generation))
        co_return;
    // No data here covers a failed request as well as a reply that could not be read as a lead.
    // The current time is passed in rather than read inside.
    std::optional<LeadData> data = leadDataFromReply(reply, QDateTime::currentDateTime());
    if (!data) {
        core::logWarning(lcCrm) << "lead load failed:"
                                << reply.messageOr(QStringLiteral("malformed"));
        // Three outcomes of a failed load. With nothing loaded yet, the error takes the whole
        // page. With data and a spinner, the old content returns with a message. With data and no
        // spinner, the old content stays as it is and the failure is only logged.
        if (!self->m_data)
            self->showFirstLoadError(reply);
        else if (self->m_loading) {
            // An operation showed the spinner for this reload: give the page back as it was.
            self->m_loading = false;
            // m_loading had to be cleared first, or rebuild() would draw the loading panel again.
            // The old m_data was not touched, so the page shows what it showed before.
            self->rebuild();
            core::MessageDialog::show(reply);
        }
        // A failed load counts as finished too, so a listener must look at the page's state to
        // learn how it ended.
        emit self->loadFinished();
        co_return;
    }
    self->m_data = std::move(data);
    // Only the first successful load may choose the tab: a lead that is already won opens on
    // tab::ciro, even when the caller asked for another tab. Later loads leave the user's choice
    // alone, so a lead won while the page is open does not jump.
    if (!self->m_tabInitialized) {
        self->m_tabInitialized = true;
        if (self->m_data->status() == u"won")
            self->m_selectedTab = tab::ciro;
    }
    // Cleared before rebuild(), which draws the loading panel as long as the flag is set. The
    // signal comes last, so listeners find the new widgets in place.
    self->m_loading = false;
    self->rebuild();
    emit self->loadFinished();
}

// Replaces the body with the error and a retry button. It is for the case without data; once a
// lead has been loaded, a failure leaves its content on the page.
void LeadDetailPage::showFirstLoadError(const core::RestResult &reply)
{
    widget::retireWidget(m_body);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("leadErrorView"));
    auto *column = new QVBoxLayout(panel);
    // The retry button may outlive this call by any length of time, so it holds a guarded pointer
    // and tests it before use.
    QPointer<LeadDetailPage> self(this);
    column->addWidget(new shell::ApiErrorWidget(reply, shell::retryButton([self] {
                                                    if (!self)
                                                        return;
                                                    // The flag and the rebuild swap the error for the
                                                    // loading panel at once. If the retry fails as well,
                                                    // m_data is still empty and this same panel is built
                                                    // again with the new reply.
                                                    self->m_loading = true;
                                                    self->rebuild();
                                                    self->reload();
                                                }),
                                                panel));
    column->addStretch(1);
    m_body = panel;
    // The columns belonged to the body that was just retired. Clearing the pointer makes
    // updateDirection() return early when the window is resized while the error is shown.
    m_columns = nullptr;
    m_root->addWidget(panel);
}

// Must be followed by a reload(): the flag is cleared when a load ends, and the page shows nothing
// but the spinner until then.
void LeadDetailPage::showBusy()
{
    m_loading = true;
    rebuild();
}

// Draws the new tab from the data already loaded, without a request. The key is not checked: one
// that matches no tab highlights no button and shows the timeline.
void LeadDetailPage::selectTab(const QString &key)
{
    m_selectedTab = key;
    rebuild();
}

// A new filter means a different list, so the number of entries shown falls back to one page;
// otherwise a length opened up in one list would carry over to the other.
void LeadDetailPage::setTimelineFilter(const QString &filter)
{
    m_timelineFilter = filter;
    m_timelineShown = kTimelinePage;
    rebuild();
}

void LeadDetailPage::rebuild()
{
    // The click that leads here often comes from a button inside the body being replaced. Code
    // that runs after a rebuild() must therefore not use widgets of the old body.
    widget::retireWidget(m_body);
    // Cleared before the early return below, since the loading panel has no columns and a resize
    // must not reach the old ones.
    m_columns = nullptr;
    // The one gate for all builders further down: they dereference m_data without a test of their
    // own. The spinner also wins over data that is present, which is how an operation hides the
    // old state.
    if (m_loading || !m_data) {
        m_body = widget::loadingPanel(QString(), this);
        m_body->setObjectName(QStringLiteral("leadLoading"));
        m_root->addWidget(m_body);
        return;
    }
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("leadScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget(scroll);
    m_columns = new QBoxLayout(QBoxLayout::LeftToRight, inner);
    m_columns->setContentsMargins(12, 12, 12, 12);
    m_columns->setSpacing(12);
    QWidget *left = buildInfoBar();
    QWidget *right = buildContent();
    // 3 and 9 are stretch shares: of 1164 pixels left after margins and spacing, this column gets
    // about 291 and the content about 873, as far as their minimum widths allow. The left column
    // has to stay the first item, because updateDirection() finds it at index 0.
    m_columns->addWidget(left, 3);
    m_columns->addWidget(right, 9);
    // Handed over after its layout is in place, which a scroll area needs in order to show and
    // size the widget properly.
    scroll->setWidget(inner);
    m_body = scroll;
    m_root->addWidget(scroll);
    // The new layout starts side by side, and a rebuild brings no resize of the page, so the
    // direction for the present width has to be applied by hand.
    updateDirection();
}

// Only the direction of the existing layout changes, with no rebuild, so scroll position and typed
// text survive a resize.
void LeadDetailPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateDirection();
}

void LeadDetailPage::updateDirection()
{
    // There are no columns while the spinner or the error panel is shown.
    if (!m_columns)
        return;
    // The limit itself counts as wide: at 900 pixels the columns stand side by side, at 899 one
    // above the other.
    const bool wide = width() >= kTwoColumnWidth;
    m_columns->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_columns->setAlignment(Qt::AlignTop);
    // Side by side, the info bar may grow to 420 pixels at most, so that extra width goes to the
    // content. Stacked, the cap has to be lifted again, or the bar would stay narrow in a column
    // of up to 899 pixels.
    if (QLayoutItem *left = m_columns->itemAt(0); left && left->widget())
        left->widget()->setMaximumWidth(wide ? 420 : QWIDGETSIZE_MAX);
}

// ---- left column --------------------------------------------------------------------------------

QWidget *LeadDetailPage::buildInfoBar()
{
    // These references are good only while the column is being built: the next load replaces
    // m_data. Whatever a click needs later is therefore copied into its handler, as with userId,
    // name and gsm below.
    const LeadData &data = *m_data;
    const core::ServerRecord &lead = data.lead;
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("leadInfoBar"));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->setAlignment(Qt::AlignTop);

    auto *head = new QWidget;
    auto *headLayout = new QVBoxLayout(head);
    headLayout->setSpacing(8);
    QString name = ldText(lead, "customername");
    if (name.isEmpty())
        name = QStringLiteral("N/A");
    auto *nameButton = new QPushButton(name, head);
    nameButton->setObjectName(QStringLiteral("leadCustomerName"));
    nameButton->setFlat(true);
    nameButton->setCursor(Qt::PointingHandCursor);
    nameButton->setStyleSheet(QStringLiteral("font-size:20px;font-weight:700;color:%1;border:none;")
                                  .arg(widget::cssColor(colors.onSurface)));
    QPointer<LeadDetailPage> self(this);
    const QString userId = ldText(lead, "userId");
    connect(nameButton, &QPushButton::clicked, this, [self, userId, name] {
        // The inner lambda captures nothing and takes its values as parameters. The lambda object
        // is a temporary and is gone once the coroutine waits, and captures would go with it,
        // while parameters are copied into the coroutine's frame.
        core::fireAndForget(
            [](QPointer<LeadDetailPage> page, QString id, QString title) -> QCoro::Task<> {
                QCoro::Task<QVariant> open = core::Manager::openProfilePage(page, id, title);
                co_await std::move(open);
                // When the profile call completes, the lead is fetched again without a spinner, so
                // a name or number changed there appears here.
                if (page)
                    page->reload();
            }(self, userId, name),
            "crm lead profile");
    });
    headLayout->addWidget(nameButton, 0, Qt::AlignHCenter);

    const QString status = data.status();
    const QColor statusColor = ldStatusColor(status);
    QLabel *chip = widget::textLabel(statusText(status), 16, true, statusColor, head);
    chip->setObjectName(QStringLiteral("leadStatusChip"));
    chip->setAlignment(Qt::AlignCenter);
    chip->setFixedHeight(40);
    // One colour in three strengths: full for the text, 30 percent for the border, 10 percent for
    // the fill. The radius of 20 is half the fixed height, which rounds the ends fully.
    chip->setStyleSheet(widget::textRules(chip) +
                        QStringLiteral("background:%1;border:1px solid %2;border-radius:20px;"
                                       "padding:0 18px;")
                            .arg(widget::cssColor(widget::style::withOpacity(statusColor, 0.1)),
                                 widget::cssColor(widget::style::withOpacity(statusColor, 0.3))));
    headLayout->addWidget(chip, 0, Qt::AlignHCenter);

    const QString gsm = ldText(lead, "gsmNo");
    // Without a number neither button is built. The number is formatted for reading, but a click
    // copies the text exactly as the record holds it.
    if (!gsm.isEmpty()) {
        QWidget *row = ldRow(head);
        auto *number = new QPushButton(tmpl::Template::phoneInText(gsm), row);
        number->setObjectName(QStringLiteral("leadPhone"));
        number->setFlat(true);
        connect(number, &QPushButton::clicked, this,
                [this, gsm] { widget::Template::copy(this, gsm); });
        auto *whatsapp = new QPushButton(row);
        whatsapp->setObjectName(QStringLiteral("leadWhatsapp"));
        whatsapp->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("north_east"), kGreen));
        whatsapp->setFlat(true);
        whatsapp->setToolTip(QStringLiteral("WhatsApp"));
        connect(whatsapp, &QPushButton::clicked, this, &LeadDetailPage::openWhatsapp);
        row->layout()->addWidget(number);
        row->layout()->addWidget(whatsapp);
        headLayout->addWidget(row, 0, Qt::AlignHCenter);
    }
    const QString email = ldText(lead, "email");
    if (!email.isEmpty()) {
        auto *mail = new QPushButton(email, head);
        mail->setObjectName(QStringLiteral("leadEmail"));
        mail->setFlat(true);
        connect(mail, &QPushButton::clicked, this,
                [this, email] { widget::Template::copy(this, email); });
        headLayout->addWidget(mail, 0, Qt::AlignHCenter);
    }
    layout->addWidget(leadBox(head));

    if (data.isClosed() && ldAllowed(perm::leadActiveStatusChange)) {
        // A missing "isActive" counts as inactive. The button offers the opposite of the present
        // state: an active closed lead gets the red "onayla" button and sends false, an inactive
        // one the orange "geri_aktif_et" button and sends true.
        const bool active = lead.get(QStringLiteral("isActive")).toBool(false);
        QPushButton *toggle = leadActionButton(
            active ? kRed : kOrange,
            active ? QStringLiteral("check_circle") : QStringLiteral("refresh"),
            Lang::txt(active ? QStringLiteral("onayla") : QStringLiteral("geri_aktif_et")), column);
        toggle->setObjectName(QStringLiteral("leadActiveSwitch"));
        connect(toggle, &QPushButton::clicked, this, [self, active] {
            core::fireAndForget(
                [](QPointer<LeadDetailPage> page, bool next) -> QCoro::Task<> {
                    // Read before the first wait, while the page that handled the click is still
                    // there. The request then works with these copies alone.
                    std::shared_ptr<LeadApi> api = page->m_leadApi;
                    const QString leadId = page->m_leadId;
                    // A refusal says why; the reload gives the page back either way.
                    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
                        page,
                        {.set =
                             [page](bool on) {
                                 // Only the start of the save is acted on. Its end is ignored, so
                                 // the spinner stays until the reload has brought the new state
                                 // and the old one does not flash up in between.
                                 if (!on)
                                     return;
                                 page->m_loading = true;
                                 page->rebuild();
                             }},
                        [api, leadId, next] { return api->activeStatusChange(leadId, next); });
                    co_await std::move(saving);
                    if (page)
                        page->reload();
                }(self, !active),
                "crm lead active switch");
        });
        layout->addWidget(toggle);
    }

    for (const char *key : {"description", "sourceDetail"}) {
        const QString text = ldText(lead, key);
        // Text made of blanks alone counts as empty; the untrimmed text is what gets shown. The
        // boxes are named after the field, so "description" becomes "descriptionBox".
        if (text.trimmed().isEmpty())
            continue;
        QWidget *row = ldRow(nullptr);
        row->setObjectName(QString::fromLatin1(key) + QStringLiteral("Box"));
        row->layout()->addWidget(widget::iconLabel(QStringLiteral("info"), kBlue, 18, row));
        static_cast<QHBoxLayout *>(row->layout())
            ->addWidget(leadText(text, 13, false, colors.onSurface, row), 1);
        layout->addWidget(leadBox(row));
    }

    // buildNextActionCard() takes the first pending task without looking whether there is one, so
    // this test is its precondition. On a closed lead the card is left out even when tasks are
    // still pending.
    if (!data.isClosed() && !data.tasks.pending.isEmpty())
        layout->addWidget(buildNextActionCard());
    // A null result means there is nothing to offer and adds no empty box.
    if (QWidget *actions = buildActionBar())
        layout->addWidget(actions);
    layout->addStretch(1);
    return column;
}

void LeadDetailPage::openWhatsapp()
{
    // Built at the moment of the click from the configured base address and the lead's number. An
    // empty address means that no link could be made from them, and the user gets a message
    // instead.
    const QUrl address = whatsappAddress(core::SettingController::configuredChatLinkBaseUrl(),
                                         ldText(m_data->lead, "gsmNo"));
    if (address.isEmpty()) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("gecerli_telefon_yok")));
        return;
    }
    widget::UrlLauncher::open(address);
}

QWidget *LeadDetailPage::buildNextActionCard()
{
    // The first pending task in the order the groups keep. The list must not be empty, which
    // buildInfoBar() checks. The reference is not kept: the click handler only switches the tab.
    const core::ServerRecord &task = m_data->tasks.pending.first();
    const QDateTime due = recordTime(task.get(QStringLiteral("dueDate")));
    // Compared to the moment, not the day: a task due today at 10:00 is overdue at 10:01, although
    // the label below shows just the date. A task without a valid due date is not treated as
    // overdue.
    const bool overdue = due.isValid() && due < QDateTime::currentDateTime();
    const QColor accent = overdue ? kOrange : tmpl::getColors().primary;
    auto *card = new QPushButton;
    card->setObjectName(QStringLiteral("leadNextAction"));
    card->setCursor(Qt::PointingHandCursor);
    // The selector names this one button, so border and background do not spread to the labels
    // inside it.
    card->setStyleSheet(QStringLiteral("#leadNextAction{background:%1;border:2px solid %2;"
                                       "border-radius:10px;text-align:left;}")
                            .arg(widget::cssColor(widget::style::withOpacity(accent, 0.08)),
                                 widget::cssColor(widget::style::withOpacity(accent, 0.5))));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(12, 10, 12, 10);
    QWidget *top = ldRow(card);
    top->layout()->addWidget(
        widget::iconLabel(ldTaskIcon(ldText(task, "actionType")), accent, 22, top));
    auto *titles = new QVBoxLayout;
    titles->addWidget(
        widget::textLabel(Lang::txt(QStringLiteral("sonraki_gorev")), 11, false, accent, top));
    QString name = ldText(task, "actionName");
    if (name.isEmpty())
        name = Lang::txt(QStringLiteral("isimsiz_gorev"));
    QLabel *title = widget::textLabel(name, 14, true, tmpl::getColors().onSurface, top);
    title->setObjectName(QStringLiteral("leadNextActionName"));
    titles->addWidget(title);
    static_cast<QHBoxLayout *>(top->layout())->addLayout(titles, 1);
    // The arrow points onward in reading direction, so it is turned for right-to-left languages.
    top->layout()->addWidget(widget::iconLabel(layoutDirection() == Qt::RightToLeft
                                                   ? QStringLiteral("arrow_back")
                                                   : QStringLiteral("arrow_forward"),
                                               accent, 18, top));
    layout->addWidget(top);
    if (due.isValid()) {
        const QString label =
            Lang::txt(overdue ? QStringLiteral("gecikmiş") : QStringLiteral("tarih"));
        QLabel *date = widget::textLabel(label + QStringLiteral(": ") +
                                             due.date().toString(QStringLiteral("dd.MM.yyyy")),
                                         12, overdue, accent, card);
        date->setObjectName(QStringLiteral("leadNextActionDate"));
        layout->addWidget(date);
    }
    const QString description = ldText(task, "actionDescription");
    if (!description.isEmpty()) {
        QLabel *text = leadText(description, 12, false, tmpl::getColors().onSurface, card);
        // Room for two lines and a small margin: with a line spacing of 15 pixels the label may be
        // 34 high. Longer text is cut off here; the tasks tab shows it in full.
        text->setMaximumHeight(text->fontMetrics().lineSpacing() * 2 + 4);
        layout->addWidget(text);
    }
    // The card itself stands for the first task, so the chip counts the others: three pending
    // tasks give "+2".
    if (m_data->tasks.pending.size() >= 2) {
        QWidget *more = leadChip(QStringLiteral("+%1 ").arg(m_data->tasks.pending.size() - 1) +
                                     Lang::txt(QStringLiteral("diger_gorev")),
                                 QStringLiteral("more_horiz"), accent, card);
        more->setObjectName(QStringLiteral("leadMoreTasks"));
        layout->addWidget(more, 0, widget::lineStart());
    }
    connect(card, &QPushButton::clicked, this, [this] { selectTab(tab::gorevler); });
    // A button does not grow with the layout it holds: it takes the height its content asks.
    card->setMinimumHeight(layout->sizeHint().height());
    return card;
}

QWidget *LeadDetailPage::buildActionBar()
{
    const LeadData &data = *m_data;
    // Tested before the closed state, so that a lead which is both removed and closed still shows
    // the notice instead of nothing.
    if (data.isRemoved()) {
        QLabel *removed =
            widget::textLabel(Lang::txt(QStringLiteral("lead_silinmis")), 18, true, kRed, nullptr);
        removed->setObjectName(QStringLiteral("leadRemoved"));
        removed->setAlignment(Qt::AlignCenter);
        return leadBox(removed);
    }
    // A closed lead has no actions here; what it can still offer is the active switch in
    // buildInfoBar().
    if (data.isClosed())
        return nullptr;
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("leadActionBar"));
    auto *layout = new QVBoxLayout(box);
    layout->setSpacing(10);
    const bool owner = data.hasOwner();
    QPointer<LeadDetailPage> self(this);
    // Adds one button. The key serves twice, as translation key for the caption and as end of the
    // object name, so "sil" gives "leadAction_sil". The lambda uses locals of this method by
    // reference and may run only while the bar is built; the click handler inside it keeps its own
    // copies.
    const auto add = [&](const char *key, const QColor &color, const char *icon,
                         std::function<QCoro::Task<>(LeadDetailPage *)> action) {
        QPushButton *button = leadActionButton(color, QString::fromLatin1(icon),
                                               Lang::txt(QString::fromLatin1(key)), box);
        button->setObjectName(QStringLiteral("leadAction_") + QString::fromLatin1(key));
        connect(button, &QPushButton::clicked, this, [self, action] {
            if (self)
                core::fireAndForget(action(self), "crm lead action");
        });
        layout->addWidget(button);
    };
    const auto line = [&] {
        auto *divider = new QFrame(box);
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color:%1;")
                                   .arg(widget::cssColor(widget::style::withOpacity(
                                       tmpl::getColors().onSurface, 0.15))));
        layout->addWidget(divider);
    };
    const QColor primary = tmpl::getColors().primary;
    // The actions that work on the lead need an owner. Changing the owner and deleting, further
    // down, do not, so a lead without an owner can at most be assigned or deleted.
    if (owner && ldAllowed(perm::leadIletisim))
        add("iletisim", primary, "phone",
            [](LeadDetailPage *p) { return p->showCommunicationDialog(); });
    if (owner && ldAllowed(perm::leadEtkilesim))
        add("etkilesim", primary, "handshake",
            [](LeadDetailPage *p) { return p->showInteractionDialog(); });
    if (owner && ldAllowed(perm::leadAddNote))
        add("not_ekle", kOrange, "note_add", [](LeadDetailPage *p) { return p->showNoteDialog(); });
    if (owner && ldAllowed(perm::createLeadAction))
        add("gorev_planla", kIndigo, "event_note",
            [](LeadDetailPage *p) { return p->createActionDialog(); });
    if (owner && ldAllowed(perm::leadUpdateStatus)) {
        line();
        add("durum_degistir", kBlue, "sync",
            [](LeadDetailPage *p) { return p->showChangeStatusDialog(); });
        line();
        // This dialog returns a bool while the bar expects a task without a value, hence the small
        // coroutine around it. The bool is not looked at: the lead is loaded again whether the
        // dialog was confirmed or not.
        add("kazanildi", kGreen, "check_circle", [](LeadDetailPage *p) -> QCoro::Task<> {
            // The raw pointer is good up to the first wait. After it only the guarded one may be
            // used, as the page can be closed while the dialog is open.
            QPointer<LeadDetailPage> page(p);
            QCoro::Task<bool> dialog = p->kazanildiDialog();
            co_await std::move(dialog);
            if (page)
                page->reload();
        });
        // The same pattern as for "kazanildi", with the same rule about the page pointer after the
        // wait.
        add("kaybedildi", kRed, "cancel", [](LeadDetailPage *p) -> QCoro::Task<> {
            QPointer<LeadDetailPage> page(p);
            QCoro::Task<bool> dialog = p->kaybedildiDialog();
            co_await std::move(dialog);
            if (page)
                page->reload();
        });
        line();
    }
    if (ldAllowed(perm::leadOwnerChange))
        add("sorumlu_degistir", kTeal, "person_add",
            [](LeadDetailPage *p) { return p->ownerChange(); });
    if (ldAllowed(perm::leadRemove))
        add("sil", kRed, "delete", [](LeadDetailPage *p) { return p->showDeleteConfirmation(); });
    if (layout->count() == 0)
        return nullptr;
    return leadBox(box);
}

// ---- right column -------------------------------------------------------------------------------

QWidget *LeadDetailPage::buildContent()
{
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("leadContent"));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->setAlignment(Qt::AlignTop);
    // The three parts stand in a fixed order. The tab bar and the tab content both go by
    // m_selectedTab, so building them in the same pass keeps highlight and content together.
    layout->addWidget(buildDetailSection());
    layout->addWidget(buildTabBar());
    layout->addWidget(buildTabContent());
    layout->addStretch(1);
    return column;
}

QWidget *LeadDetailPage::buildDetailSection()
{
    const core::ServerRecord &lead = m_data->lead;
    // The cells stand on one line however narrow the page is, and the area scrolls sideways when
    // they do not fit. Vertical scrolling is off, because the height is set below to fit the row.
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    QWidget *row = ldRow(scroll, 25);
    row->setObjectName(QStringLiteral("leadDetailSection"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // One cell, with a dimmed caption above a bold value. It shows the value as given, so the
    // fallback for a missing one has to be chosen before the call.
    const auto item = [&](const char *labelKey, const QString &value, const char *objectName) {
        auto *cell = new QWidget(row);
        auto *cellLayout = new QVBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->setSpacing(2);
        cellLayout->addWidget(widget::textLabel(Lang::txt(QString::fromLatin1(labelKey)), 11, false,
                                                widget::style::withOpacity(colors.onSurface, 0.6),
                                                cell));
        QLabel *text = widget::textLabel(value, 14, true, colors.onSurface, cell);
        text->setObjectName(QString::fromLatin1(objectName));
        cellLayout->addWidget(text);
        row->layout()->addWidget(cell);
    };
    QString owner = ldText(lead, "ownername");
    // A lead without an owner says so in words instead of showing "N/A" like the other cells.
    if (owner.isEmpty())
        owner = Lang::txt(QStringLiteral("atanmamis"));
    item("sorumlu", owner, "leadOwner");
    item("kategori", ldNamed(lead, "category", "name"), "leadCategory");
    item("sube", ldNamed(lead, "branch", "branchName"), "leadBranch");
    item("kaynak", ldNamed(lead, "source", "name"), "leadSource");
    // Record times are shown in the user's local time.
    const auto when = [&](const char *key) {
        const QString text = formatDateTime(recordTime(lead.get(QLatin1String(key))));
        return text.isEmpty() ? QStringLiteral("N/A") : text;
    };
    item("olusturulma", when("createdAt"), "leadCreatedAt");
    item("guncelleme", when("updatedAt"), "leadUpdatedAt");
    static_cast<QHBoxLayout *>(row->layout())->addStretch(1);
    scroll->setWidget(row);
    // Room for the row and its scroll bar, which shows on narrow windows.
    scroll->setFixedHeight(row->sizeHint().height() +
                           scroll->horizontalScrollBar()->sizeHint().height() + 6);
    return leadBox(scroll);
}

QWidget *LeadDetailPage::buildTabBar()
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    QWidget *row = ldRow(scroll, 6);
    row->setObjectName(QStringLiteral("leadTabBar"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // The key does three jobs: it is translated for the caption, ends the object name, and is
    // compared with m_selectedTab for the highlight. A badge follows the caption after two spaces;
    // an empty optional adds nothing.
    const auto add = [&](const QString &key, const char *icon, std::optional<QString> badge) {
        auto *button = new QPushButton(
            tmpl::MaterialIcon::icon(QString::fromLatin1(icon), colors.primary, 18),
            Lang::txt(key) + (badge ? QStringLiteral("  ") + *badge : QString()), row);
        button->setObjectName(QStringLiteral("leadTab_") + key);
        button->setCursor(Qt::PointingHandCursor);
        const bool selected = key == m_selectedTab;
        // The inner string is completed first, so its %1 and %2 are colours, while the %1 of the
        // outer string is the finished rule.
        button->setStyleSheet(
            QStringLiteral("QPushButton{padding:8px 12px;border-radius:8px;%1}")
                .arg(selected ? QStringLiteral("font-weight:700;color:%1;background:%2;"
                                               "border:2px solid %1;")
                                    .arg(widget::cssColor(colors.primary),
                                         widget::cssColor(
                                             widget::style::withOpacity(colors.primary, 0.12)))
                              : QStringLiteral("border:none;background:transparent;")));
        connect(button, &QPushButton::clicked, this, [this, key] { selectTab(key); });
        row->layout()->addWidget(button);
    };
    // The same condition under which the first load selects tab::ciro, so the tab it opens on also
    // has its button here.
    if (m_data->status() == u"won")
        add(tab::ciro, "bar_chart", std::nullopt);
    add(tab::aktiviteler, "timeline", std::nullopt);
    // The one tab with a badge. The count comes from the task groups of the last load and does not
    // move until the lead is loaded again.
    add(tab::gorevler, "event_note", tasksBadgeText(m_data->tasks.pendingBadgeCount));
    add(tab::notlar, "note", std::nullopt);
    add(tab::iletisimler, "phone", std::nullopt);
    add(tab::etkilesimler, "handshake", std::nullopt);
    if (ldAllowed(perm::leadPlaybookList))
        add(tab::playbook, "menu_book", std::nullopt);
    static_cast<QHBoxLayout *>(row->layout())->addStretch(1);
    scroll->setWidget(row);
    // Room for the row and its scroll bar, which shows on narrow windows.
    scroll->setFixedHeight(row->sizeHint().height() +
                           scroll->horizontalScrollBar()->sizeHint().height() + 6);
    return leadBox(scroll);
}

QWidget *LeadDetailPage::buildTabContent()
{
    // The keys are compared one after the other, and whatever is left falls through to the
    // timeline, which is how tab::aktiviteler gets its content. A new tab needs a branch here as
    // well as a button in buildTabBar().
    if (m_selectedTab == tab::ciro)
        return new LeadCiroPage(m_data->lead);
    if (m_selectedTab == tab::gorevler)
        return buildTasksTab();
    // The last argument picks the row layout: true draws notes with avatar and files, false draws
    // communications and interactions with icon, title and chips.
    if (m_selectedTab == tab::notlar)
        return buildActivityList(m_data->notes, QStringLiteral("henuz_not_bulunmuyor"), true);
    if (m_selectedTab == tab::iletisimler)
        return buildActivityList(m_data->communications,
                                 QStringLiteral("henuz_iletisim_bulunmuyor"), false);
    if (m_selectedTab == tab::etkilesimler)
        return buildActivityList(m_data->interactions, QStringLiteral("henuz_etkilesim_bulunmuyor"),
                                 false);
    if (m_selectedTab == tab::playbook)
        return buildPlaybookTab();
    return buildTimeline();
}

// ---- timeline -----------------------------------------------------------------------------------

QWidget *LeadDetailPage::buildTimeline()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("leadTimeline"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QWidget *switchRow = ldRow(box);
    // Each pair holds the translation key of the caption and the filter value the button sets. The
    // values have to match the comparison with "old" below.
    for (const auto &[key, filter] :
         {std::pair{"mevcut_lead", "active"}, std::pair{"tum_akis", "old"}}) {
        widget::SButton::Options options;
        options.isActive = m_timelineFilter == QLatin1String(filter);
        options.height = 40;
        const QString value = QString::fromLatin1(filter);
        options.onTab = [this, value] { setTimelineFilter(value); };
        auto *button = new widget::SButton(Lang::txt(QString::fromLatin1(key)), options, switchRow);
        button->setObjectName(QStringLiteral("leadTimeline_") + value);
        switchRow->layout()->addWidget(button);
    }
    static_cast<QHBoxLayout *>(switchRow->layout())->addStretch(1);
    layout->addWidget(switchRow);
    layout->addSpacing(10);

    // Any filter other than "old" counts as the current lead. It reads m_data->activities, while
    // "old" reads m_data->allActivities.
    const bool active = m_timelineFilter != u"old";
    const QList<core::ServerRecord> &list = active ? m_data->activities : m_data->allActivities;
    // The text for an empty list is meant for an open lead. A closed one goes on, because its
    // closing entry below gives the timeline something to show.
    if (active && list.isEmpty() && !m_data->isClosed()) {
        layout->addWidget(leadEmptyText(QStringLiteral("henuz_aktivite_bulunmuyor"), box));
        return box;
    }
    // The outcome stands above the entries and appears only for the current lead, not in the full
    // history.
    if (active && m_data->isClosed())
        layout->addWidget(buildClosedEntry());
    // Long histories are shown a page at a time, so a lead with thousands of entries opens as
    // quickly as a short one.
    const int shown = int(std::min<qsizetype>(list.size(), m_timelineShown));
    // The last entry is that of the whole list, not of the part shown: with 70 entries and 50 of
    // them shown, none is drawn as last and the line runs on towards the button below. With the
    // "old" filter no entry is marked as last.
    for (int i = 0; i < shown; ++i)
        layout->addWidget(buildTimelineEntry(list.at(i), active && i == list.size() - 1));
    if (shown < list.size()) {
        auto *more = new QPushButton(Lang::txt(QStringLiteral("daha_fazla_goster")), box);
        more->setObjectName(QStringLiteral("leadTimelineMore"));
        // Raises the limit and draws the list again from the data already loaded. The higher limit
        // lasts until the filter is set again.
        connect(more, &QPushButton::clicked, this, [this] {
            m_timelineShown += kTimelinePage;
            rebuild();
        });
        layout->addWidget(more);
    }
    return box;
}

QWidget *LeadDetailPage::buildTimelineEntry(const core::ServerRecord &activity, bool last)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QString type = ldText(activity, "activityType");
    KindLook look = activityLook(type);
    // An activity type may come without a colour of its own; the theme's primary colour then
    // stands in.
    if (!look.color.isValid())
        look.color = colors.primary;
    QWidget *entry = ldRow(nullptr, 12);
    entry->setObjectName(last ? QStringLiteral("leadTimelineLast")
                              : QStringLiteral("leadTimelineEntry"));
    auto *rail = new QVBoxLayout;
    rail->setSpacing(0);
    QLabel *icon = widget::iconLabel(look.icon, look.color, 18, entry);
    icon->setFixedSize(36, 36);
    // The new rules are appended to the sheet the icon label already has, since replacing it would
    // drop the rules that came with the icon.
    icon->setStyleSheet(icon->styleSheet() +
                        QStringLiteral("background:%1;border:1px solid %2;border-radius:18px;")
                            .arg(widget::cssColor(widget::style::withOpacity(look.color, 0.1)),
                                 widget::cssColor(look.color)));
    rail->addWidget(icon, 0, Qt::AlignHCenter);
    // The connector gets the stretch of the rail, so it fills the height beside the text, however
    // long that is. The last entry has nothing to lead to and gets none.
    if (!last) {
        auto *connector = new QFrame(entry);
        connector->setObjectName(QStringLiteral("leadConnector"));
        connector->setFixedWidth(2);
        connector->setStyleSheet(
            QStringLiteral("background:%1;")
                .arg(widget::cssColor(widget::style::withOpacity(colors.primary, 0.3))));
        rail->addWidget(connector, 1, Qt::AlignHCenter);
    }
    static_cast<QHBoxLayout *>(entry->layout())->addLayout(rail);

    auto *body = new QVBoxLayout;
    body->setSpacing(6);
    QWidget *head = ldRow(entry);
    const QString owner = ldOwnerName(activity);
    // Takes the raw name and not the fallback used for the text beside it, so an entry without an
    // owner shows "?".
    head->layout()->addWidget(ldAvatar(ldText(activity, "ownername"), head));
    auto *titles = new QVBoxLayout;
    QLabel *title =
        leadText(activityTitle(type, ldText(activity, "oldStatus"), ldText(activity, "newStatus")),
                 14, true, colors.onSurface, head);
    title->setObjectName(QStringLiteral("leadTimelineTitle"));
    titles->addWidget(title);
    titles->addWidget(
        leadText(owner, 12, false, widget::style::withOpacity(colors.onSurface, 0.6), head));
    static_cast<QHBoxLayout *>(head->layout())->addLayout(titles, 1);
    body->addWidget(head);
    const QString detail = ldText(activity, "activityDetail");
    if (!detail.isEmpty())
        body->addWidget(ldTinted(detail, entry));
    // A payload that is not an object is passed over, and one that yields no chips adds no row.
    if (activity.get(QStringLiteral("payload")).isObject()) {
        if (QWidget *chips = ldChips(
                payloadChips(type, activity.get(QStringLiteral("payload")).toObject()), entry))
            body->addWidget(chips);
    }
    QLabel *time =
        widget::textLabel(formatDateTime(recordTime(activity.get(QStringLiteral("createdAt")))), 11,
                          false, widget::style::withOpacity(colors.onSurface, 0.6), entry);
    time->setObjectName(QStringLiteral("leadTimelineTime"));
    time->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    body->addWidget(time);
    // The gap to the next entry lies inside this one, while the list itself has no spacing. The
    // connector therefore runs across the gap and the line stays unbroken.
    if (!last)
        body->addSpacing(14);
    static_cast<QHBoxLayout *>(entry->layout())->addLayout(body, 1);
    return entry;
}

QWidget *LeadDetailPage::buildClosedEntry()
{
    const core::ServerRecord &lead = m_data->lead;
    // The caller adds this entry for closed leads alone. Won is the one status told apart here;
    // any other takes the red look and the "lead_kaybedildi" title.
    const bool won = m_data->status() == u"won";
    const QColor color = won ? kGreen : kRed;
    QWidget *entry = ldRow(nullptr, 12);
    entry->setObjectName(QStringLiteral("leadClosedEntry"));
    QLabel *icon = widget::iconLabel(
        won ? QStringLiteral("check_circle") : QStringLiteral("cancel"), Qt::white, 18, entry);
    icon->setFixedSize(36, 36);
    icon->setStyleSheet(
        icon->styleSheet() +
        QStringLiteral("background:%1;border-radius:18px;").arg(widget::cssColor(color)));
    entry->layout()->addWidget(icon);
    auto *box = new QWidget(entry);
    box->setObjectName(QStringLiteral("leadClosedBox"));
    // Makes the widget paint background and border from its style sheet. The selector below names
    // this box, so the labels inside do not get a border of their own.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#leadClosedBox{background:%1;border:1px solid %2;"
                                      "border-radius:10px;}")
                           .arg(widget::cssColor(widget::style::withOpacity(color, 0.08)),
                                widget::cssColor(color)));
    auto *layout = new QVBoxLayout(box);
    // darker(140) divides the brightness of the colour by 1.4, so the green with a brightness of
    // 125 drops to about 89 and the title stands out from the pale tint of the same colour.
    QLabel *title = widget::textLabel(
        Lang::txt(won ? QStringLiteral("lead_kazanildi") : QStringLiteral("lead_kaybedildi")), 15,
        true, color.darker(140), box);
    title->setObjectName(QStringLiteral("leadClosedTitle"));
    layout->addWidget(title);
    const QString reason = ldText(lead, "statusReasonName");
    if (!reason.isEmpty()) {
        layout->addWidget(
            widget::textLabel(Lang::txt(QStringLiteral("sebep")), 11, false,
                              widget::style::withOpacity(tmpl::getColors().onSurface, 0.6), box));
        QLabel *reasonLabel = leadText(reason, 13, false, tmpl::getColors().onSurface, box);
        reasonLabel->setObjectName(QStringLiteral("leadClosedReason"));
        layout->addWidget(reasonLabel);
    }
    const QString message = ldText(lead, "statusReasonMessage");
    if (!message.isEmpty())
        layout->addWidget(ldTinted(message, box, true));
    // The closing time is a record time like every other: shown in local time.
    layout->addWidget(widget::textLabel(
        formatDateTime(recordTime(lead.get(QStringLiteral("updatedAt")))), 11, false,
        widget::style::withOpacity(tmpl::getColors().onSurface, 0.6), box));
    static_cast<QHBoxLayout *>(entry->layout())->addWidget(box, 1);
    // The timeline has no spacing between its items, so the gap below this entry comes from the
    // margin of a wrapper. Its 14 pixels equal the space the other entries add at their end.
    auto *outer = new QWidget;
    auto *outerLayout = new QVBoxLayout(outer);
    outerLayout->setContentsMargins(0, 0, 0, 14);
    outerLayout->addWidget(entry);
    return outer;
}

// ---- tasks --------------------------------------------------------------------------------------

QWidget *LeadDetailPage::buildTasksTab()
{
    if (m_data->actions.isEmpty())
        return leadEmptyText(QStringLiteral("henuz_gorev_bulunmuyor"));
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("leadTasks"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // A heading with a count badge, in a box of its own. The count is passed in, so the heading
    // can stand above cards that are still to be built.
    const auto header = [&](const char *key, const QColor &color, const char *icon,
                            qsizetype count) {
        QWidget *row = ldRow(box);
        row->setObjectName(QStringLiteral("leadTaskHeader_") + QString::fromLatin1(key));
        row->layout()->addWidget(widget::iconLabel(QString::fromLatin1(icon), color, 18, row));
        row->layout()->addWidget(widget::textLabel(Lang::txt(QString::fromLatin1(key)), 14, true,
                                                   tmpl::getColors().onSurface, row));
        QLabel *badge = widget::textLabel(QString::number(count), 12, true, Qt::white, row);
        badge->setObjectName(QStringLiteral("leadTaskHeaderCount"));
        badge->setStyleSheet(widget::textRules(badge) +
                             QStringLiteral("background:%1;border-radius:9px;padding:1px 7px;")
                                 .arg(widget::cssColor(color)));
        row->layout()->addWidget(badge);
        static_cast<QHBoxLayout *>(row->layout())->addStretch(1);
        layout->addWidget(leadBox(row));
    };
    const TaskGroups &groups = m_data->tasks;
    // The heading of the pending group is written before the loop; the loop adds the other two
    // when it reaches their first task.
    if (!groups.pending.isEmpty())
        header("bekleyen_gorevler", kBlue, "schedule", groups.pending.size());
    QString previous;
    // Relies on ordered() giving pending tasks first and each status in one run. Two pending
    // tasks, one completed and one canceled give: heading, two cards, heading, card, heading,
    // card. A status split into two runs would get its heading twice.
    for (const core::ServerRecord &task : groups.ordered()) {
        const QString status = taskStatus(task);
        if (status != previous) {
            if (status == u"completed")
                header("tamamlanan_gorevler", kGreen, "task_alt", groups.completed.size());
            else if (status == u"canceled")
                header("iptal_edilen_gorevler", kRed, "cancel", groups.canceled.size());
        }
        previous = status;
        layout->addWidget(buildTaskCard(task));
    }
    return box;
}

QWidget *LeadDetailPage::buildTaskCard(const core::ServerRecord &task)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // The state depends on the clock as well as on the task, and it is worked out while the card
    // is built. A task that passes its due date while the page is open changes with the next
    // rebuild.
    const QString stateKey = taskStateKey(task, QDateTime::currentDateTime());
    // The state key decides the colour here and is translated for the caption below. A state that
    // is none of the three named ones is drawn in orange.
    const QColor color = stateKey == u"tamamlandi"     ? kGreen
                         : stateKey == u"iptal_edildi" ? kRed
                         : stateKey == u"beklemede"    ? kBlue
                                                       : kOrange;
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("leadTaskCard"));
    // Carries the id of the task on the widget, so that a card can be matched to its task although
    // all cards share one object name.
    card->setProperty("taskId", task.objectId());
    auto *layout = new QVBoxLayout(card);
    layout->setSpacing(8);
    QWidget *head = ldRow(card);
    QLabel *icon = widget::iconLabel(ldTaskIcon(ldText(task, "actionType")), color, 20, head);
    icon->setFixedSize(36, 36);
    icon->setStyleSheet(icon->styleSheet() +
                        QStringLiteral("background:%1;border-radius:8px;")
                            .arg(widget::cssColor(widget::style::withOpacity(color, 0.12))));
    head->layout()->addWidget(icon);
    auto *titles = new QVBoxLayout;
    QString name = ldText(task, "actionName");
    if (name.isEmpty())
        name = Lang::txt(QStringLiteral("isimsiz_gorev"));
    QLabel *title = leadText(name, 14, true, colors.onSurface, head);
    title->setObjectName(QStringLiteral("leadTaskTitle"));
    const QString status = taskStatus(task);
    // Finished tasks of either kind are struck through. The font is changed as a copy and set
    // again, because font() gives no writable access to the label's own.
    if (status == u"completed" || status == u"canceled") {
        QFont font = title->font();
        font.setStrikeOut(true);
        title->setFont(font);
    }
    titles->addWidget(title);
    QLabel *state = widget::textLabel(Lang::txt(stateKey), 12, false, color, head);
    state->setObjectName(QStringLiteral("leadTaskState"));
    titles->addWidget(state);
    static_cast<QHBoxLayout *>(head->layout())->addLayout(titles, 1);
    layout->addWidget(head);
    const QString description = ldText(task, "actionDescription");
    if (!description.isEmpty())
        layout->addWidget(ldTinted(description, card));
    // Two chips a line, so that a narrow window needs no sideways scrolling.
    auto *chips = new QWidget(card);
    auto *grid = new QGridLayout(chips);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    int placed = 0;
    // Fills the grid row by row: chips 0, 1, 2 and 3 land in cells (0,0), (0,1), (1,0) and (1,1).
    const auto place = [&](QWidget *chip) {
        grid->addWidget(chip, placed / 2, placed % 2, widget::lineStart());
        ++placed;
    };
    // Adds a date chip only for a valid time. A skipped date leaves no hole, since just the placed
    // chips are counted: without a due date, the completion date moves up beside the creation
    // date.
    const auto chip = [&](const char *key, const char *field, const char *iconName) {
        const QDateTime moment = recordTime(task.get(QLatin1String(field)));
        if (!moment.isValid())
            return;
        place(leadChip(Lang::txt(QString::fromLatin1(key)) + QStringLiteral(": ") +
                           formatDateTime(moment),
                       QString::fromLatin1(iconName), colors.primary, chips));
    };
    chip("olusturulma", "createdAt", "calendar_today");
    chip("gorev_tarihi", "dueDate", "event");
    chip("tamamlanma", "completedAt", "check_circle_outline");
    place(leadChip(Lang::txt(QStringLiteral("olusturan")) + QStringLiteral(": ") +
                       ldText(task, "createdusername"),
                   QStringLiteral("person"), colors.primary, chips));
    // No chip stands in column 2. It takes the spare width, which keeps the two real columns close
    // together.
    grid->setColumnStretch(2, 1);
    layout->addWidget(chips);

    QPointer<LeadDetailPage> self(this);
    const QString activityId = ldText(task, "activityId");
    // The foot of the card depends on the status. A completed task with an activity id shows that
    // activity, or nothing when it is not among the loaded ones; completed without an id offers to
    // add one; pending gets its buttons; a canceled task ends here.
    if (status == u"completed" && !activityId.isEmpty()) {
        if (const std::optional<core::ServerRecord> linked = m_data->activity(activityId)) {
            QWidget *box = buildActivityRow(*linked, false);
            box->setObjectName(QStringLiteral("leadLinkedActivity"));
            layout->addWidget(box);
        }
    } else if (status == u"completed") {
        auto *offer = new QWidget(card);
        offer->setObjectName(QStringLiteral("leadTaskOffer"));
        auto *offerLayout = new QVBoxLayout(offer);
        offerLayout->addWidget(leadText(Lang::txt(QStringLiteral("bu_gorev_icin_aktivite_ekleyin")),
                                        13, false, colors.onSurface, offer));
        QWidget *buttons = ldRow(offer);
        // Copied out because the task is a reference into a list that exists only while the tab is
        // built. The id tells the dialog which task the new activity is for.
        const QString taskId = task.objectId();
        QPushButton *communication =
            leadActionButton(colors.primary, QStringLiteral("phone"),
                             Lang::txt(QStringLiteral("iletisim_ekle")), buttons);
        communication->setObjectName(QStringLiteral("leadTaskCommunication"));
        connect(communication, &QPushButton::clicked, this, [self, taskId] {
            if (self)
                core::fireAndForget(self->showCommunicationDialog(taskId),
                                    "crm task communication");
        });
        QPushButton *interaction =
            leadActionButton(kPurple, QStringLiteral("handshake"),
                             Lang::txt(QStringLiteral("etkilesim_ekle")), buttons);
        interaction->setObjectName(QStringLiteral("leadTaskInteraction"));
        connect(interaction, &QPushButton::clicked, this, [self, taskId] {
            if (self)
                core::fireAndForget(self->showInteractionDialog(taskId), "crm task interaction");
        });
        buttons->layout()->addWidget(communication);
        buttons->layout()->addWidget(interaction);
        offerLayout->addWidget(buttons);
        layout->addWidget(offer);
    } else if (status == u"pending") {
        QWidget *buttons = ldRow(card);
        // Works like the helper of the action bar: the key gives caption and object name, and the
        // click handler keeps its own copy of the action together with a guarded page pointer.
        const auto button = [&](const char *key, const QColor &tint, const char *iconName,
                                std::function<QCoro::Task<>(LeadDetailPage *)> action) {
            QPushButton *b = leadActionButton(tint, QString::fromLatin1(iconName),
                                              Lang::txt(QString::fromLatin1(key)), buttons);
            b->setObjectName(QStringLiteral("leadTask_") + QString::fromLatin1(key));
            connect(b, &QPushButton::clicked, this, [self, action] {
                if (self)
                    core::fireAndForget(action(self), "crm task action");
            });
            buttons->layout()->addWidget(b);
        };
        // The three actions hold a copy of the task as it was when the card was built, so a click
        // works with the values the user sees.
        button("tamamla", kGreen, "check",
               [task](LeadDetailPage *p) { return p->completeAction(task); });
        button("duzenle", kOrange, "edit",
               [task](LeadDetailPage *p) { return p->editActionDialog(task); });
        button("iptal_et", kRed, "block",
               [task](LeadDetailPage *p) { return p->cancelAction(task); });
        layout->addWidget(buttons);
    }
    return leadBox(card);
}

// ---- notes, communications and interactions -----------------------------------------------------

QWidget *LeadDetailPage::buildActivityList(const QList<core::ServerRecord> &records,
                                           const QString &emptyKey, bool notes)
{
    // The text for the empty case comes from the caller, since the three tabs that use this list
    // each have their own wording.
    if (records.isEmpty())
        return leadEmptyText(emptyKey);
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("leadActivityList"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // Rows keep the order of the records. The box is added here and not in buildActivityRow(),
    // because a task card shows the same row without one.
    for (const core::ServerRecord &record : records)
        layout->addWidget(leadBox(buildActivityRow(record, notes)));
    return box;
}

QWidget *LeadDetailPage::buildActivityRow(const core::ServerRecord &activity, bool note)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QString type = ldText(activity, "activityType");
    KindLook look = activityLook(type);
    if (!look.color.isValid())
        look.color = colors.primary;
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("leadActivityRow"));
    auto *layout = new QVBoxLayout(row);
    QWidget *head = ldRow(row);
    const QString owner = ldOwnerName(activity);
    // A record's own time, shown in local time like every record time.
    const QString when = formatDateTime(recordTime(activity.get(QStringLiteral("createdAt"))));
    // Two head layouts. A note shows avatar, owner and time, with the note icon at the end; other
    // activities show their icon, a title and the owner, and get the time at the bottom.
    if (note) {
        // Here the avatar gets the name with its fallback, so for a missing owner it shows the
        // first letter of the fallback text.
        head->layout()->addWidget(ldAvatar(owner, head));
        auto *titles = new QVBoxLayout;
        titles->addWidget(widget::textLabel(owner, 14, true, colors.onSurface, head));
        titles->addWidget(widget::textLabel(
            when, 11, false, widget::style::withOpacity(colors.onSurface, 0.6), head));
        static_cast<QHBoxLayout *>(head->layout())->addLayout(titles, 1);
        head->layout()->addWidget(widget::iconLabel(QStringLiteral("note"), kOrange, 18, head));
    } else {
        head->layout()->addWidget(widget::iconLabel(look.icon, look.color, 20, head));
        auto *titles = new QVBoxLayout;
        // The two service names are written out and not translated. Other titles come from
        // activityTitle() with empty statuses, as these lists do not tell of status changes.
        QString title = type == u"whatsapp" ? QStringLiteral("WhatsApp")
                        : type == u"sms"    ? QStringLiteral("SMS")
                                            : activityTitle(type, {}, {});
        QLabel *titleLabel = widget::textLabel(title, 14, true, colors.onSurface, head);
        titleLabel->setObjectName(QStringLiteral("leadActivityTitle"));
        titles->addWidget(titleLabel);
        titles->addWidget(
            leadText(owner, 11, false, widget::style::withOpacity(colors.onSurface, 0.6), head));
        static_cast<QHBoxLayout *>(head->layout())->addLayout(titles, 1);
    }
    layout->addWidget(head);
    // Notes show no chips even if their record has a payload.
    if (!note && activity.get(QStringLiteral("payload")).isObject()) {
        if (QWidget *chips = ldChips(
                payloadChips(type, activity.get(QStringLiteral("payload")).toObject()), row))
            layout->addWidget(chips);
    }
    const QString detail = ldText(activity, "activityDetail");
    if (!detail.isEmpty())
        layout->addWidget(ldTinted(detail, row));
    if (note) {
        // A missing or differently typed "fileList" turns into an empty array, so no row is added
        // for it.
        const QJsonArray files = activity.get(QStringLiteral("fileList")).toArray();
        if (!files.isEmpty()) {
            QWidget *fileRow = ldRow(row);
            // The chip shows the part after the last slash: "notes/7/offer.pdf" gives "offer.pdf",
            // and a name without a slash is shown whole.
            for (const QJsonValue &file : files)
                fileRow->layout()->addWidget(leadChip(file.toString().section(u'/', -1),
                                                      QStringLiteral("attach_file"), colors.primary,
                                                      fileRow));
            static_cast<QHBoxLayout *>(fileRow->layout())->addStretch(1);
            layout->addWidget(fileRow);
        }
    } else {
        QLabel *time = widget::textLabel(when, 11, false,
                                         widget::style::withOpacity(colors.onSurface, 0.6), row);
        time->setObjectName(QStringLiteral("leadActivityTime"));
        time->setAlignment(widget::lineStart() | Qt::AlignVCenter);
        layout->addWidget(time);
    }
    return row;
}

// ---- playbooks ----------------------------------------------------------------------------------

QWidget *LeadDetailPage::buildPlaybookTab()
{
    if (m_data->playbooks.isEmpty())
        return leadEmptyText(QStringLiteral("henuz_playbook_bulunmuyor"));
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("leadPlaybooks"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    widget::STextInput::Options options;
    options.hintText = QStringLiteral("playbook_ara");
    // The input below is made anew with every rebuild, but its text lives in a controller owned by
    // the page, so the search is still there when the list is drawn again.
    const QString filter = m_playbookSearchController->text().trimmed();
    // Confirming the text only draws the tab again; the narrowing happens in the loop below, on
    // the data already loaded.
    options.onSubmit = [this](const QString &) { rebuild(); };
    layout->addWidget(leadBox(new widget::STextInput(m_playbookSearchController, options)));
    // With the filter "plan" a playbook called "Yeni Plan" stays, as case is ignored. When nothing
    // matches, the search field remains alone, so the user can change the text.
    for (const core::ServerRecord &playbook : m_data->playbooks) {
        const QString name = ldText(playbook, "name");
        // The search narrows the list by name once the user confirms it.
        if (!filter.isEmpty() && !name.contains(filter, Qt::CaseInsensitive))
            continue;
        auto *row = new QPushButton(name);
        row->setObjectName(QStringLiteral("leadPlaybookRow"));
        row->setFlat(true);
        row->setStyleSheet(QStringLiteral("text-align:left;padding:10px;font-weight:600;"));
        // Copied with the name into the click handler, because the record it comes from is
        // replaced by the next load.
        const QString html = ldText(playbook, "description");
        connect(row, &QPushButton::clicked, this, [this, name, html] {
            core::DialogOptions dialog;
            dialog.title = name;
            // The text browser scrolls its own content, so the dialog must not put a second scroll
            // area around it.
            dialog.scrollable = false;
            core::fireAndForget(afterDialog(core::Manager::openDialog(
                                    [html](core::Context, core::DialogRefresh) -> QWidget * {
                                        // Made when the dialog asks for its content and handed
                                        // over to it; the html is held by the builder until then.
                                        auto *view = new QTextBrowser;
                                        view->setObjectName(QStringLiteral("leadPlaybookHtml"));
                                        // A click on an external link in the text does not open
                                        // the desktop's browser.
                                        view->setOpenExternalLinks(false);
                                        view->setHtml(html);
                                        view->setContentsMargins(15, 15, 15, 15);
                                        view->setMinimumSize(480, 320);
                                        return view;
                                    },
                                    this, dialog)),
                                "crm playbook");
        });
        layout->addWidget(leadBox(row));
    }
    return box;
}

// Waits for a dialog and drops its value, which turns it into the kind of task that fireAndForget
// is given throughout. The task is taken by value, so it lives in this coroutine until the dialog
// is closed.
QCoro::Task<> LeadDetailPage::afterDialog(QCoro::Task<QVariant> dialog)
{
    co_await std::move(dialog);
}

// Not a coroutine itself: it creates the page, passes it on and returns the task of the open page
// for the caller to await. The page starts its first load in its constructor, so the request is
// already on its way before the page is shown.
QCoro::Task<QVariant> openLeadDetail(core::Context context, QString leadId,
                                     std::optional<QString> title,
                                     std::optional<QString> initialTab)
{
    auto *page = new LeadDetailPage(std::move(leadId), std::move(initialTab));
    core::PageOptions options;
    // Without a title from the caller the page carries the general translated word, as the
    // customer's name is not known before the load.
    options.title = title.value_or(Lang::txt(QStringLiteral("lead")));
    return core::Manager::openExtrenalPage(page, context, options);
}

} // namespace crm
