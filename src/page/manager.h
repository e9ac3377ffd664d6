#pragma once

#include "core/model/rest_result.h"
#include "core/module/app_module.h"
#include "core/money/money.h"
#include "core/page/navigator.h"

#include <QCoroTask>
#include <QIcon>
#include <QSize>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace core {

//! The colour and default title icon of a framed dialog.
enum class DialogMode { standard, danger, warning, success };

//! Decoration of a framed dialog's header and footer.
enum class DialogHeaderStyle {
    filled,   //!< solid mode colour
    outlined, //!< 2-pixel border of the mode colour on all sides
    minimal,  //!< one 2-pixel line of the mode colour on the side facing the body
    elevated, //!< surface colour with a soft shadow of the mode colour
    gradient  //!< mode colour fading to 70 % towards the body's far corner
};

//! Applies a change to a dialog's state and rebuilds its body.
using DialogRefresh = std::function<void(std::function<void()>)>;
//! Builds a dialog body (or footer) for the dialog's own context.
using DialogBodyBuilder = std::function<QWidget *(Context, DialogRefresh)>;

//! Named arguments of the page-opening operations.
struct PageOptions
{
    std::optional<QString> title{};
    std::optional<bool> noAppBar{};
};

//! Named arguments of `Manager::openDialog`.
struct DialogOptions
{
    QString title;
    std::optional<QString> subTitle{};
    std::optional<QIcon> titleIcon{};
    DialogMode mode = DialogMode::standard;
    DialogHeaderStyle headerStyle = DialogHeaderStyle::filled;
    DialogHeaderStyle footerStyle = DialogHeaderStyle::filled;
    //! The largest size of the fixed form; none: 800 × 700.
    std::optional<QSize> constraints{};
    DialogBodyBuilder onBottomWidget{};
    //! A preparation run once before the body is shown; its failure still shows the body.
    std::function<QCoro::Task<>()> onInit{};
    bool scrollable = true;
    bool autoSize = false;
};

//! The success view of a loader dialog, from the dialog's context and the result.
using LoaderSuccessBuilder = std::function<QWidget *(Context, RestResult)>;

//! Named arguments of `Manager::loaderDialog`.
struct LoaderDialogOptions
{
    std::function<QCoro::Task<RestResult>()> onExec;
    //! Wins over `onExec`; given the dialog's own context.
    std::function<QCoro::Task<RestResult>(Context)> onExecWithContext{};
    std::function<void(RestResult)> onSuccess{};
    std::function<void(QString)> onError{};
    LoaderSuccessBuilder successContent{};
    int autoCloseDuration = 800; //!< milliseconds the success view stays
    bool barrierDismissible = false;
};

//! The content builder of `Manager::openDialogLoader`: dialog context, result, a callback.
using DialogLoaderContentBuilder =
    std::function<QWidget *(Context, RestResult, std::function<void()>)>;
//! The operation of `Manager::openDialogLoader`: the caller's context and an empty argument.
using DialogLoaderOperation = std::function<QCoro::Task<RestResult>(Context, QVariant)>;

//! The page framework: how every page, dialog body, page state and module opens pages and
//! dialogs. A plain base class; every operation takes the caller's context widget.
class Manager
{
public:
    virtual ~Manager() = default;

    // Pages. Each completes with the value the page was closed with (null without one).

    // Defaults are value-initialised, not `{}`: GCC 12 destroys an aggregate braced inside a
    // co_await expression twice, and these calls are awaited.
    //! Pushes `content` as a page inside the page shell (app bar with back and close).
    static QCoro::Task<QVariant> openExtrenalPage(QWidget *content, Context context,
                                                  PageOptions options = PageOptions());
    //! Pushes the named route; nothing is pushed (null result) for an unknown or hidden name.
    static QCoro::Task<QVariant> openNamedPage(Context context, QString name,
                                               PageOptions options = PageOptions());
    //! Pushes the member profile page of `objectId`.
    static QCoro::Task<QVariant> openProfilePage(Context context, QString objectId,
                                                 std::optional<QString> title = {});
    //! A dialog with a title row and a close button around `content`; a tap outside closes it.
    static QCoro::Task<QVariant> openPopupPage(QWidget *content, Context context, QString title);
    //! An app bar for pages that make their own frame; both buttons close with `result`.
    static QWidget *getAppBar(Context context, QVariant result, const QString &title);
    //! The body in a vertical scroll view, or the no-permission panel when `permissionError`.
    QWidget *getPage(Context context, QWidget *body, bool permissionError);

    // Dialogs

    //! The framed dialog; completes with the value it was closed with.
    static QCoro::Task<QVariant> openDialog(DialogBodyBuilder body, Context context,
                                            DialogOptions options = DialogOptions());
    //! Runs an operation behind a modal progress box: true when it closed itself after
    //! success, false when the user closed it after an error.
    static QCoro::Task<bool> loaderDialog(Context context, LoaderDialogOptions options);
    //! A loader dialog whose success view is `content`'s; a tap outside closes it (none).
    static QCoro::Task<std::optional<bool>> openDialogLoader(DialogLoaderContentBuilder content,
                                                             Context context,
                                                             DialogLoaderOperation operation);

    // Other operations

    //! The "tr_TR" money text of an amount; "0" for an absent value.
    static QString toMoney(const QVariant &value);
    static QString toMoney(Money value);
    //! True when the signed-in user may use one of `keys`; remembers them when not.
    bool yetkili(const QStringList &keys);
    //! The panel shown in place of a page the user may not use.
    QWidget *yetkisizIslemWidget(Context context) const;
    //! The same panel, naming `missingPermissions` when given.
    static QWidget *yetkisizIslemWidget(Context context,
                                        const std::optional<QStringList> &missingPermissions);
    //! The keys of the last failed `yetkili` call; none before one failed.
    const std::optional<QStringList> &missingPermissions() const { return m_missingPermissions; }

    //! True when the window of `context` is narrower than 768 logical pixels.
    static bool isNarrowWindow(Context context);
    //! The navigator a page opened from `context` goes on (narrow-window rule).
    static Navigator *pageNavigator(Context context);
    //! Reads "pelvaro_left_nav_mode" and sets `pageAppBarHeight` to 60 or 50.
    static int updatePageAppBarHeight();
    //! The height of the page app bar as last set.
    static int pageAppBarHeight();
    //! The window-level context recorded by the shell (null when none).
    static QWidget *mainContext();
    static void setMainContext(QWidget *context);

private:
    std::optional<QStringList> m_missingPermissions;
};

} // namespace core
