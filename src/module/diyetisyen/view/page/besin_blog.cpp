/*
 * Shows the blog articles as a paged report table and lets the user add, edit or delete them
 * through a modal form and a confirmation. The table asks the page for rows one limit/skip window
 * at a time, and the page forwards that to its API object. Row buttons and the add button start
 * detached coroutines that open a dialog, wait for it and then refresh the table, so the rows
 * shown come from the server and are not patched locally. Saving and deleting run in free
 * coroutines with their own API object, independent of the page. Since dialogs and pages can be
 * destroyed during a wait, each coroutine here that uses one afterwards checks a QPointer first.
 */
#include "module/diyetisyen/view/page/besin_blog.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/storage/public/storage_select.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "report/column/cell_builders.h"
#include "report/model/value_text.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/display_components.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace diyetisyen {

using core::Lang;
using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::TableSize;

namespace {

// The parameters are taken by value because a coroutine keeps them in its frame across the wait;
// references could dangle by then. The API object is a local for the same reason: it lives until
// the awaited call has finished. With an id the article is updated, without one it is added, and
// the update call takes the id third, after the description.
QCoro::Task<core::RestResult> bgServerSave(std::optional<QString> id, QString bannerUrl,
                                           QString description, QString title)
{
    DiyetisyenBesinBlogApi api;
    if (id)
        co_return co_await api.besinBlogGuncelle(std::move(bannerUrl), std::move(description),
                                                 std::move(*id), std::move(title));
    co_return co_await api.besinBlogEkle(std::move(bannerUrl), std::move(description),
                                         std::move(title));
}

QCoro::Task<core::RestResult> bgServerDelete(QString id)
{
    DiyetisyenBesinBlogApi api;
    co_return co_await api.besinBlogSil(std::move(id));
}

// A missing key or a value that is not a string gives an empty string, so callers test for
// emptiness instead of for the key.
QString bgText(const QJsonObject &row, const char *key)
{
    return row.value(QString::fromLatin1(key)).toString();
}

// The stored picture of a path, or the placeholder for none.
QWidget *bgImage(const QString &path, QWidget *parent)
{
    widget::SImage::Options options;
    if (!path.isEmpty())
        options.url = path;
    options.width = 200;
    options.height = 100;
    auto *image = new widget::SImage(options, parent);
    // The fixed size keeps layouts from stretching the picture; in the table the 210 wide banner
    // column leaves it 10 to spare.
    image->setFixedSize(200, 100);
    return image;
}

// `content` may be created with another parent: adding it to the column makes `box` its parent, so
// it is destroyed together with its heading.
QWidget *bgTitled(const QString &titleKey, QWidget *content, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(
        widget::textLabel(Lang::txt(titleKey), 13, true, tmpl::getColors().onSurfaceVariant, box));
    column->addWidget(content);
    return box;
}

} // namespace

// ---- dialog -----------------------------------------------------------------------------------

BesinBlogDialog::BesinBlogDialog(QWidget *window, std::optional<QJsonObject> article,
                                 SaveCall saveCall)
    : core::OverlayDialog(window, true)
    , m_call(saveCall ? std::move(saveCall) : SaveCall(&bgServerSave))
{
    setObjectName(QStringLiteral("besinBlogDialog"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    if (article) {
        // An empty id counts as no id, which makes save() take the add path instead of sending an
        // update without a target.
        m_id = bgText(*article, "objectId");
        if (m_id->isEmpty())
            m_id.reset();
    }
    // The controllers hold the entered text and are created before the inputs that are bound to
    // them. As children of the dialog they stay valid for save() and for the accessors as long as
    // it exists.
    m_title = new widget::TextController(article ? bgText(*article, "title") : QString(), this);
    m_banner =
        new widget::TextController(article ? bgText(*article, "bannerUrl") : QString(), this);
    m_text =
        new widget::TextController(article ? bgText(*article, "description") : QString(), this);
    // The card leaves 40 of the window's width free, within 300 to 560: a window of 400 gives 360,
    // one of 320 gives 300 rather than 280, and one of 1000 gives 560. Without a window 600 is
    // assumed, which also gives 560.
    card()->setFixedWidth(std::clamp((window ? window->width() : 600) - 40, 300, 560));

    auto *column = new QVBoxLayout;
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(12);
    column->addWidget(widget::textLabel(
        Lang::txt(article ? QStringLiteral("makale_duzenle") : QStringLiteral("yeni_makale")), 18,
        true, colors.onSurface, card()));

    // The order in which pages are added matters: the form becomes index 0 and the busy panel
    // index 1, the numbers setSaving() switches between.
    m_body = new QStackedWidget(card());
    m_formPage = new QWidget(m_body);
    auto *form = new QVBoxLayout(m_formPage);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(12);
    auto *titleInput = new widget::STextInput(m_title, {}, m_formPage);
    titleInput->setObjectName(QStringLiteral("blogTitle"));
    form->addWidget(bgTitled(QStringLiteral("baslik"), titleInput, m_formPage));

    auto *bannerBox = new QWidget(m_formPage);
    auto *bannerColumn = new QVBoxLayout(bannerBox);
    bannerColumn->setContentsMargins(0, 0, 0, 0);
    auto *bannerRow = new QHBoxLayout;
    auto *bannerInput = new widget::STextInput(m_banner, {}, bannerBox);
    bannerInput->setObjectName(QStringLiteral("blogBanner"));
    bannerRow->addWidget(bannerInput, 1);
    auto *trigger = new QToolButton;
    trigger->setIcon(
        tmpl::MaterialIcon::icon(QStringLiteral("add_photo_alternate"), colors.primary, 24));
    trigger->setAutoRaise(true);
    auto *picker = new storage::StorageSelectWidget(trigger, bannerBox);
    picker->setObjectName(QStringLiteral("blogBannerPicker"));
    // A picked file takes the same way as typing: chooseFile() sets the banner text, and the
    // resulting textChanged rebuilds the preview.
    connect(picker, &storage::StorageSelectWidget::selected, this, &BesinBlogDialog::chooseFile);
    m_picker = picker;
    bannerRow->addWidget(picker);
    bannerColumn->addLayout(bannerRow);
    // The preview has a layout of its own, so it can be replaced without touching the input row
    // above it.
    m_previewHolder = new QVBoxLayout;
    bannerColumn->addLayout(m_previewHolder);
    form->addWidget(bgTitled(QStringLiteral("gorsel"), bannerBox, m_formPage));
    // The preview follows every edit of the path.
    connect(m_banner, &widget::TextController::textChanged, this, &BesinBlogDialog::rebuildPreview);
    // The initial text was set before the connection was made, so the first preview has to be
    // built by hand.
    rebuildPreview();

    widget::STextInput::Options textOptions;
    // Equal minimum and maximum hold the text field at five lines, however much is entered.
    textOptions.minLine = 5;
    textOptions.maxLine = 5;
    auto *textInput = new widget::STextInput(m_text, textOptions, m_formPage);
    textInput->setObjectName(QStringLiteral("blogText"));
    form->addWidget(bgTitled(QStringLiteral("icerik"), textInput, m_formPage));
    m_body->addWidget(m_formPage);
    auto *busy = new QWidget(m_body);
    auto *busyColumn = new QVBoxLayout(busy);
    busyColumn->addStretch(1);
    busyColumn->addWidget(widget::loadingPanel(QString(), busy));
    busyColumn->addStretch(1);
    m_body->addWidget(busy);
    column->addWidget(m_body);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_save = widget::flatButton(
        Lang::txt(article ? QStringLiteral("guncelle") : QStringLiteral("kaydet")), colors.primary,
        colors.onPrimary, card());
    m_save->setObjectName(QStringLiteral("blogSave"));
    // A click handler cannot await, so the coroutine is started detached; the label names it.
    connect(m_save, &QPushButton::clicked, this,
            [this] { core::fireAndForget(save(), "blog article save"); });
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    cardLayout()->addLayout(column);
}

void BesinBlogDialog::rebuildPreview()
{
    // There is no preview on the first call. Later the old one leaves the layout before its
    // replacement is added, so there is one picture at a time.
    if (m_preview) {
        m_previewHolder->removeWidget(m_preview);
        widget::retireWidget(m_preview);
    }
    // Spaces around the path are ignored here, and a path of nothing but spaces shows the
    // placeholder.
    m_preview = bgImage(m_banner->text().trimmed(), m_formPage);
    m_preview->setObjectName(QStringLiteral("blogPreview"));
    m_previewHolder->addWidget(m_preview, 0, Qt::AlignLeading);
}

void BesinBlogDialog::chooseFile(const QJsonObject &file)
{
    // This replaces whatever was typed. A file without a "fileName" string empties the path, and
    // the preview falls back to the placeholder.
    m_banner->setText(file.value(QStringLiteral("fileName")).toString());
}

void BesinBlogDialog::setSaving(bool saving)
{
    // The flag, the visible page and the button change together: the flag turns away a second
    // save(), while the busy page hides the inputs. The entered text stays in the controllers, so
    // the form returns unchanged when saving ends.
    m_saving = saving;
    m_body->setCurrentIndex(saving ? 1 : 0);
    m_save->setEnabled(!saving);
}

QCoro::Task<> BesinBlogDialog::save()
{
    // The disabled button stops clicks only; save() is public, so a direct call during a running
    // save has to be turned away here.
    if (m_saving)
        co_return;
    QPointer<BesinBlogDialog> self(this);
    // Everything the request needs is copied before the first wait. The request lambda captures
    // these copies and not the dialog, so it sends the values as they were when saving began.
    const SaveCall call = m_call;
    const std::optional<QString> id = m_id;
    const QString banner = m_banner->text();
    const QString text = m_text->text();
    const QString title = m_title->text();
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this, {.set = [this](bool on) { setSaving(on); }, .keepOnSuccess = true},
        [call, id, banner, text, title] { return call(id, banner, text, title); });
    const std::optional<core::RestResult> saved = co_await std::move(saving);
    // The dialog is tested first, since it may have gone during the wait. No result means the save
    // did not succeed, and returning here leaves the form open.
    if (!self || !saved)
        co_return;
    core::MessageDialog::show(
        Lang::txt(id ? QStringLiteral("makale_guncellendi") : QStringLiteral("makale_eklendi")),
        core::MessageDialogType::success);
    // Closing ends the wait in BesinBlog::openForm(), which then refreshes the table.
    closeWith(true);
}

// ---- page -------------------------------------------------------------------------------------

BesinBlog::BesinBlog(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("besinBlog"));
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QStringLiteral("besin_blog"));
    params.showBranch = false;
    params.disableTimeSelect = true;
    // The model has to exist before build() is called below, because model() hands out this
    // pointer.
    m_model = std::make_shared<report::CoreReportModel>(params);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(build(this));
}

QString BesinBlog::dateText(const QJsonValue &value)
{
    return report::dateTimeOrEmpty(value);
}

QList<AutoReportColumn> BesinBlog::sColumns()
{
    AutoReportColumn created = AutoReportColumn::named(QStringLiteral("createdAt"));
    created.width = TableSize(130);
    created.mobileWidth = TableSize(130);
    // The visible cell and the plain value both go through dateText(), so they cannot show
    // different dates.
    created.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        return report::textCell(dateText(value));
    };
    created.valueBuilder = [](const report::RowReader &, const QJsonValue &value) {
        return dateText(value);
    };

    AutoReportColumn banner = AutoReportColumn::named(QStringLiteral("bannerUrl"));
    banner.width = TableSize(210);
    banner.mobileWidth = TableSize(210);
    // A picture needs a real widget, so this column uses a widget builder, while its plain value
    // remains the path text.
    banner.widgetBuilder = [](QWidget *context, const report::RowReader &, int,
                              const QJsonValue &value, const std::optional<QJsonObject> &) {
        return bgImage(value.toString(), context);
    };
    banner.valueBuilder = [](const report::RowReader &, const QJsonValue &value) {
        return value.toString();
    };

    AutoReportColumn title = AutoReportColumn::named(QStringLiteral("title"));
    title.width = TableSize(0, 200);
    title.mobileWidth = TableSize(200);
    title.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        return report::textCell(value.toString());
    };
    title.valueBuilder = [](const report::RowReader &, const QJsonValue &value) {
        return value.toString();
    };

    // This column shows no field of the article: its title is blanked, its plain value is empty,
    // and its builder ignores the cell value and reads the whole row instead.
    AutoReportColumn actions = AutoReportColumn::named(QStringLiteral("duzenle"));
    actions.title = QString();
    actions.width = TableSize(100);
    actions.mobileWidth = TableSize(100);
    QPointer<BesinBlog> self(this);
    actions.widgetBuilder = [self](QWidget *context, const report::RowReader &row, int,
                                   const QJsonValue &, const std::optional<QJsonObject> &) {
        // The article is copied into both button handlers, so a click works on the row as it was
        // when the cell was built. The handlers also check the page, which may be gone before a
        // cell is clicked.
        const QJsonObject article = row(report::kFullRowKey).toObject();
        auto *cell = new QWidget(context);
        auto *line = new QHBoxLayout(cell);
        line->setContentsMargins(0, 0, 0, 0);
        widget::CardActions buttons = widget::cardActionButtons(
            cell,
            [self, article] {
                if (self)
                    core::fireAndForget(self->openForm(article), "blog edit");
            },
            [self, article] {
                if (self)
                    core::fireAndForget(self->deleteArticle(article), "blog delete");
            });
        line->addWidget(buttons.edit);
        line->addWidget(buttons.remove);
        return cell;
    };
    actions.valueBuilder = [](const report::RowReader &, const QJsonValue &) { return QString(); };
    return {created, banner, title, actions};
}

QStringList BesinBlog::sAuthorities()
{
    return {QStringLiteral("diyetisyen-full"), QStringLiteral("diyetisyen-beslenmeBlogDuzenle")};
}

QCoro::Task<core::RestResult> BesinBlog::sOnQuery(report::ReportModelPtr model)
{
    // The paging values are recorded before the request starts, so lastQuery() reports them even
    // if it fails. For a limit of 20 and a skip of 40 it holds {"limit": 20, "skip": 40}.
    m_lastQuery =
        QJsonObject{{QStringLiteral("limit"), model->limit}, {QStringLiteral("skip"), model->skip}};
    // This is a plain function that passes on the API's task; the caller does the awaiting.
    return m_api.besinBlog(model->limit, model->skip);
}

QList<QWidget *> BesinBlog::sExtraFilters(report::ReportNotifier &)
{
    widget::SButton::Options options;
    options.iconData = widget::Icons::add;
    options.height = 40;
    options.width = 160;
    QPointer<BesinBlog> self(this);
    options.onTab = [self] {
        if (self)
            core::fireAndForget(self->openForm(std::nullopt), "blog add");
    };
    auto *button = new widget::SButton(Lang::txt(QStringLiteral("yeni_makale")), options);
    button->setObjectName(QStringLiteral("yeniMakale"));
    return {button};
}

QCoro::Task<> BesinBlog::openForm(std::optional<QJsonObject> article)
{
    // Page and dialog are guarded separately, as either can be destroyed while the form is open.
    // The dialog belongs to the window and not to the page, so it may outlast the page.
    QPointer<BesinBlog> self(this);
    QPointer<BesinBlogDialog> dialog = new BesinBlogDialog(window(), std::move(article));
    m_dialog = dialog;
    dialog->open();
    co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
    // The dialog's result is not looked at: a cancelled form refreshes the table too.
    if (self)
        self->refresh();
}

QCoro::Task<> BesinBlog::deleteArticle(QJsonObject article)
{
    const QString id = bgText(article, "objectId");
    // Without an id there is nothing to delete, so the user is not even asked.
    if (id.isEmpty())
        co_return;
    QPointer<BesinBlog> self(this);
    QCoro::Task<bool> asking = widget::Template::confirmDialog(this, {});
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed)
        co_return;
    core::LoaderDialogOptions options;
    // The loader gets a function that starts the request, not a running one. It captures only the
    // id, so it does not depend on the page or on `article`.
    options.onExec = [id] { return bgServerDelete(id); };
    options.autoCloseDuration = 500;
    QCoro::Task<bool> deleting = core::Manager::loaderDialog(this, std::move(options));
    // The outcome is dropped on purpose of the refresh below: whether the deletion succeeded or
    // not, the table is queried again and shows what the server still has.
    co_await std::move(deleting);
    if (self)
        self->refresh();
}

} // namespace diyetisyen
