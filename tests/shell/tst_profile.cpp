// The member profile frame against the stand-in server: loading and its failure, the top card,
// the buttons in their fixed order, the chosen page, the mobile overlay, and the avatar upload
// with its permission.
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/module/module_nav_manager.h"
#include "core/notifier/profile_nav_notifier.h"
#include "core/session/account_model.h"
#include "shell/core_profile_page.h"
#include "standin/multipart.h"
#include "support/test_app.h"
#include "template/template.h"
#include "widget/button/page_nav_button.h"
#include "widget/dialog/toast.h"
#include "widget/display/network_image.h"
#include "widget/display/shrink_label.h"
#include "widget/theme_fixture.h"
#include "widget/upload/multipart_form.h"
#include "widget/upload/storage_upload_widget.h"

#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

using namespace core;
using shell::CoreProfileNavPage;
using shell::CoreProfilePage;
using shell::ProfileContent;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

// The default member of the helpers. The expectations need her as seeded: a woman, with a title
// and no photo, so one button is hidden from her and avatarUrl starts out empty.
const QString kMember = QStringLiteral("musteri001");
// Upper bound in milliseconds for waits that depend on a request. A wait ends as soon as its
// condition holds, so the size costs time only when a test fails.
constexpr int kLimit = 10000;

// A module reduced to a name and a list of buttons, so a test decides exactly which buttons the
// profile is offered.
class ProfileModule final : public AppModule
{
public:
    explicit ProfileModule(QString name)
        : m_name(std::move(name))
    {}
    QString moduleName() const override { return m_name; }
    QList<AppModuleAboneProfileButonModel> aboneProfilButtonlari() const override
    {
        return buttons;
    }

    // Public so that init() can fill it directly. That has to happen before the module is moved
    // into ModuleManager, since init() keeps no pointer to it afterwards.
    QList<AppModuleAboneProfileButonModel> buttons;

private:
    QString m_name;
};

// Builds one button whose page can be recognised: the key serves as the title too, and pageName
// becomes the page's object name, which the tests pass to findChild.
AppModuleAboneProfileButonModel profileButton(const QString &key, const QString &pageName,
                                              bool hiddenForWomen = false)
{
    AppModuleAboneProfileButonModel button;
    button.key = key;
    button.title = key;
    button.icon = QStringLiteral("wallet");
    // Captures pageName by value because the builder runs long after this function has returned.
    // The text joins page and member, as in "financePage:musteri002", so a test can tell for whom
    // the page was built. The label gets no parent here.
    button.builder = [pageName](Context, const ServerRecord &member) {
        auto *page = new QLabel(pageName + u':' + member.objectId());
        page->setObjectName(pageName);
        return page;
    };
    // Decided for each member when asked, not when the button is made. Without hiddenForWomen the
    // answer is false whoever the member is.
    button.isHide = [hiddenForWomen](const ServerRecord &member) {
        return hiddenForWomen && member.get(QStringLiteral("isWoman")).toBool();
    };
    return button;
}

// A file choice that is answered at once: the coroutine awaits nothing. The path is taken by value
// so that it lives in the coroutine's frame, and std::nullopt stands for a cancelled choice.
QCoro::Task<std::optional<QString>> chosen(std::optional<QString> path)
{
    co_return path;
}

// The avatar is a picture: its upload asks camera or gallery first, and the gallery is chosen.
QCoro::Task<std::optional<widget::ImageSource>> galleryChosen(QWidget *, bool)
{
    co_return widget::ImageSource::gallery;
}

} // namespace

// QTest runs init() and cleanup() around each test function and each of its data rows, so every
// row starts with its own sign-in, modules and server state. Only m_files lasts for the whole run.
class TstProfile : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Holds the picture offered for upload. The directory is removed when the test object is
    // destroyed, and writePng() overwrites the same file each time.
    QTemporaryDir m_files;

    // The address under which a member's record is requested. Injected failures and request counts
    // both go by it, so the loads of the page can be made to fail or be counted.
    QString memberPath(const QString &id = kMember) const
    {
        return QStringLiteral("/api/100200/user/") + id;
    }

    // Shows a profile and waits for its first load to end.
    std::unique_ptr<CoreProfilePage> openProfile(const QString &id = kMember, int width = 1366)
    {
        // Returns null when loading does not end in time, because QVERIFY cannot be used in a
        // function that returns a value. Callers therefore check the pointer before using it.
        auto page = std::make_unique<CoreProfilePage>(id);
        // Sized before it is shown, so the first layout is already the one under test: 1366 gives
        // the two columns, 800 the mobile view.
        page->resize(width, 768);
        page->show();
        // Waits for the end of loading, not for success: a load that failed also returns a page,
        // which the error test relies on.
        if (!QTest::qWaitFor([&page] { return !page->notifier().isLoading(); }, kLimit))
            return nullptr;
        // Lets work that was queued as loading ended run before the caller inspects the widgets.
        QCoreApplication::processEvents();
        return page;
    }

    // Searches anew on each call. A reload builds the column again, so a pointer kept from before
    // it must not be used; ask again instead. The result is null when there is no column.
    static CoreProfileNavPage *navigationOf(CoreProfilePage &page)
    {
        return page.content()->findChild<CoreProfileNavPage *>();
    }

    static void tap(QWidget *widget)
    {
        // A failed QVERIFY leaves only this helper: the failure is recorded and the click on a
        // null widget is avoided, but the calling test goes on.
        QVERIFY(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // Writes a real picture rather than arbitrary bytes, because the upload test later expects the
    // stored file to be served back and to reach the Loaded state.
    QString writePng()
    {
        const QString path = m_files.filePath(QStringLiteral("avatar.png"));
        QImage image(8, 8, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels, so it is filled before saving.
        image.fill(Qt::red);
        image.save(path, "PNG");
        return path;
    }

private slots:
    void init()
    {
        // On the theme's context: the stand-in, the demo administrator signed in.
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}, {.language = {}}));
        AppContext::instance().deviceUuid = QStringLiteral("device-test-1");
        // The expected texts are Turkish, some written out and some fetched through Lang::txt, so
        // the language is loaded before a page is built.
        Lang::load(QStringLiteral("tr"));

        // The buttons are listed out of their expected order on purpose: abone_sil comes first
        // here and must still end up last on the page.
        auto finance = std::make_unique<ProfileModule>(QStringLiteral("finans"));
        finance->buttons = {
            profileButton(QStringLiteral("abone_sil"), QStringLiteral("deletePage")),
            profileButton(QStringLiteral("finans"), QStringLiteral("financePage")),
            profileButton(QStringLiteral("kadinlara_gizli"), QStringLiteral("hiddenPage"), true)};
        // The key sv_sms is named in no ordering call below. It is expected after the sorted keys
        // and before the one sent to the end.
        auto membership = std::make_unique<ProfileModule>(QStringLiteral("abonelik"));
        membership->buttons = {
            profileButton(QStringLiteral("abonelik_paketi"), QStringLiteral("packagePage")),
            profileButton(QStringLiteral("sv_sms"), QStringLiteral("smsPage")),
            // A second module with a key already taken: the first module's page wins.
            profileButton(QStringLiteral("finans"), QStringLiteral("secondFinancePage"))};
        // The order of the two appends matters: both modules offer "finans", and the tests expect
        // financePage, the page of the module added first.
        ModuleManager::append(std::move(finance));
        ModuleManager::append(std::move(membership));
        // The order of these calls is the order expected on the page. No module here offers
        // vucut_olcumleri, so a sorted key without a button must leave no trace.
        for (const char *key : {"abonelik_paketi", "finans", "vucut_olcumleri"})
            ModuleNavManager::sortProfileNavItem(QString::fromLatin1(key));
        ModuleNavManager::profileNavToEnd(QStringLiteral("abone_sil"));
        // Comes after the modules and the ordering have been registered, as it prepares the
        // buttons from them.
        ModuleNavManager::initProfileButtons();
        // A static hook shared by all upload widgets. It answers in place of the camera or gallery
        // question, which nobody could answer in an unattended run, and cleanup() clears it.
        widget::DioUploader::setImageSourceChooser(galleryChosen);
    }
    void cleanup()
    {
        // Both hooks are static and would carry over into the next test, so they are emptied even
        // where a test did not set them.
        widget::StorageUploadWidget::setFilePicker({});
        widget::DioUploader::setImageSourceChooser({});
        // Widgets released with deleteLater() are destroyed now, while the application state they
        // may refer to still exists. The event type is named explicitly because a plain
        // processEvents() does not promise to handle deferred deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app.reset();
    }

    // The modules offer three buttons each. One key is a duplicate, which leaves five, and home
    // makes six for the man; the woman loses kadinlara_gizli and sees five.
    void buttonsInTheirOrderWithHiddenOnesAbsent_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("woman: her hidden button is absent")
            << kMember << QStringList{"home", "abonelik_paketi", "finans", "sv_sms", "abone_sil"};
        QTest::newRow("man: every button")
            << QStringLiteral("musteri002")
            << QStringList{"home",   "abonelik_paketi", "finans", "kadinlara_gizli",
                           "sv_sms", "abone_sil"};
    }
    void buttonsInTheirOrderWithHiddenOnesAbsent()
    {
        QFETCH(QString, member);
        QFETCH(QStringList, keys);
        auto page = openProfile(member);
        QVERIFY(page);
        // Checked first, so that a failed load is reported as such and not as a missing column.
        QCOMPARE(page->content()->view(), ProfileContent::View::layout);
        CoreProfileNavPage *navigation = navigationOf(*page);
        QVERIFY(navigation);
        QCOMPARE(navigation->buttonKeys(), keys);
        // The caption is the translation of "n_" plus the key, not the title that profileButton()
        // set.
        QCOMPARE(navigation->button(QStringLiteral("finans"))
                     ->findChild<widget::ShrinkLabel *>()
                     ->text(),
                 core::Lang::txt(QStringLiteral("n_finans")));

        // The first view: the home page beside the column, the home button active.
        QVERIFY(qobject_cast<widget::SPageNavButtonActive *>(navigation->button("home")));
        QVERIFY(page->content()->subPage()->findChild<shell::CoreProfileHomePage *>());
        QVERIFY(page->content()->contentColumn()->isVisible());
        // The column takes a quarter of the width: 1366 / 4 is 341 in whole numbers, so 337 to 345
        // pixels pass.
        const int navWidth = page->content()->navigationColumn()->width();
        QVERIFY2(qAbs(navWidth - 1366 / 4) <= 4, qPrintable(QString::number(navWidth)));

        // A tap moves the selection and shows the first module's page for the key.
        tap(navigation->button(QStringLiteral("finans")));
        // Active and inactive buttons are different classes, so the selection is read from the
        // type. The button is looked up by key on each poll, because the one that was tapped may
        // have been replaced.
        QTRY_VERIFY_WITH_TIMEOUT(
            qobject_cast<widget::SPageNavButtonActive *>(navigation->button("finans")), 2000);
        QVERIFY(qobject_cast<widget::SPageNavButton *>(navigation->button("home")));
        // Finding financePage rather than secondFinancePage shows which module won the shared key.
        auto *shown =
            page->content()->subPage()->findChild<QLabel *>(QStringLiteral("financePage"));
        QVERIFY(shown);
        QCOMPARE(shown->text(), QStringLiteral("financePage:") + member);
    }

    void topCardShowsTheMembersFacts_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("title"); // empty: no line
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<bool>("woman");
        QTest::addColumn<bool>("photo"); // the seeded member has a photo
        QTest::newRow("woman with a title") << kMember << "Zeynep Kaya"
                                            << "Kadıköy Merkez Şube"
                                            << "VIP Üye"
                                            << "1990-04-12T00:00:00.000Z" << true << false;
        QTest::newRow("man with an empty title and a photo")
            << "musteri002"
            << "Emre Şahin"
            << "Kadıköy Merkez Şube"
            << ""
            << "1985-11-30T00:00:00.000Z" << false << true;
    }
    void topCardShowsTheMembersFacts()
    {
        QFETCH(QString, member);
        QFETCH(QString, name);
        QFETCH(QString, branch);
        QFETCH(QString, title);
        QFETCH(QString, birthday);
        QFETCH(bool, woman);
        QFETCH(bool, photo);
        auto page = openProfile(member);
        QVERIFY(page);
        QWidget *card = navigationOf(*page)->topCard();
        QCOMPARE(card->findChild<widget::ShrinkLabel *>(QStringLiteral("profileName"))->text(),
                 name);
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("profileBranch"))->text(), branch);
        auto *titleLabel = card->findChild<widget::ShrinkLabel *>(QStringLiteral("profileTitle"));
        // Checks both directions: a title must have its label, and an empty title must have no
        // label at all rather than a blank one.
        QCOMPARE(titleLabel != nullptr, !title.isEmpty());
        if (titleLabel)
            QCOMPARE(titleLabel->text(), title);
        // The expected age is worked out from the birthday at run time, since a fixed number would
        // stop matching at the member's next birthday.
        const int age = tmpl::Template::calculateAge(*tmpl::Template::toDate(QJsonValue(birthday)));
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("profileAge"))->text(),
                 QString::number(age) + QStringLiteral(" yaşında"));
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("profileGenderText"))->text(),
                 woman ? QStringLiteral("Kadın") : QStringLiteral("Erkek"));

        // The avatar is fetched once, but picture() is asked again on each poll below, because the
        // photo replaces the placeholder widget while the avatar stays.
        auto *avatar = navigationOf(*page)->avatar();
        if (photo) {
            // The seeded photo, which the media route serves, takes the placeholder's place.
            QTRY_VERIFY_WITH_TIMEOUT(
                avatar->picture()->objectName() != QStringLiteral("avatarPlaceholder"), 10000);
            return;
        }
        // No picture: the placeholder stands in and a tap on it opens nothing.
        QCOMPARE(avatar->picture()->objectName(), QStringLiteral("avatarPlaceholder"));
        tap(avatar->picture());
        QVERIFY(!avatar->openedViewer());
    }

    void factsMissingFromTheRecord()
    {
        // The record is changed before the page opens, since the page reads it on its first load.
        // The birthday becomes a JSON null and the branch an object without a name.
        m_app->standin().store().update(StandinFixture::kDemoAccountNo, QStringLiteral("_User"),
                                        kMember,
                                        {{QStringLiteral("birthday"), QJsonValue()},
                                         {QStringLiteral("branch"), QJsonObject()}});
        auto page = openProfile();
        QVERIFY(page);
        QWidget *card = navigationOf(*page)->topCard();
        // A missing birthday removes the age label altogether, unlike the branch, whose label
        // stays and is empty.
        QVERIFY(!card->findChild<QLabel *>(QStringLiteral("profileAge")));
        // A branch without a name shows an empty line.
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("profileBranch"))->text(), QString());
    }

    void failedLoadShowsTheMessageAndRetryReloads()
    {
        standin::Injection failure;
        failure.method = "GET";
        failure.path = memberPath();
        failure.status = 500;
        failure.body = QJsonObject{{QStringLiteral("success"), false},
                                   {QStringLiteral("error"), QStringLiteral("Sunucu meşgul")}};
        // Only the first load fails. The request sent by the retry button finds the injection used
        // up and gets the normal answer.
        failure.times = 1;
        m_app->standin().server().inject(failure);

        auto page = openProfile();
        QVERIFY(page);
        ProfileContent *content = page->content();
        QCOMPARE(content->view(), ProfileContent::View::error);
        // The text after the prefix is the "error" value of the response body, so the server's own
        // message reaches the user.
        QCOMPARE(content->errorLabel()->text(), QStringLiteral("Bir hata oluştu: Sunucu meşgul"));
        QVERIFY(content->errorLabel()->styleSheet().contains(QStringLiteral("red")));
        QVERIFY(content->errorLabel()->isVisible());
        // The error view has no navigation column, so navigationOf() is of use only after the
        // retry has succeeded.
        QVERIFY(!content->navigationColumn());

        tap(content->retryButton());
        QTRY_COMPARE_WITH_TIMEOUT(content->view(), ProfileContent::View::layout, kLimit);
        // The failed load counts as well: one request answered with 500 and one from the retry.
        QCOMPARE(m_app->standin().requestCount(memberPath(), "GET"), 2);
        QVERIFY(navigationOf(*page));
    }

    void unknownKeyShowsBilinmeyenAlan()
    {
        auto page = openProfile();
        QVERIFY(page);
        // Set through the notifier, because no button carries this key and so no tap could select
        // it.
        page->notifier().changePage(QStringLiteral("hic_boyle_bir_sayfa_yok"));
        QTRY_VERIFY_WITH_TIMEOUT(
            page->content()->subPage()->findChild<QLabel *>(QStringLiteral("profileUnknownPage")),
            2000);
        QCOMPARE(page->content()
                     ->subPage()
                     ->findChild<QLabel *>(QStringLiteral("profileUnknownPage"))
                     ->text(),
                 QStringLiteral("Bilinmeyen Alan"));
    }

    void mobileOverlayOpensAndCloses()
    {
        auto page = openProfile(kMember, 800);
        QVERIFY(page);
        ProfileContent *content = page->content();
        // At 800 pixels the navigation column fills the whole width and the content column is
        // hidden; a page can appear only in the overlay, which does not exist until something is
        // chosen.
        QVERIFY(content->isMobileLayout());
        QVERIFY(!content->contentColumn()->isVisible());
        QVERIFY(!content->mobileOverlay());
        QCOMPARE(content->navigationColumn()->width(), 800);
        CoreProfileNavPage *navigation = navigationOf(*page);
        // In mobile view nothing is drawn active.
        QVERIFY(qobject_cast<widget::SPageNavButton *>(navigation->button("home")));

        tap(navigation->button(QStringLiteral("finans")));
        QTRY_VERIFY_WITH_TIMEOUT(content->mobileOverlay(), 2000);
        QVERIFY(content->mobileOverlay()->isVisible());
        // The overlay covers the content completely, so the column beneath cannot be reached until
        // it is closed.
        QCOMPARE(content->mobileOverlay()->geometry(), content->rect());
        QCOMPARE(content->mobileOverlay()
                     ->findChild<QLabel *>(QStringLiteral("profileMobileTitle"))
                     ->text(),
                 core::Lang::txt(QStringLiteral("n_finans")));
        QVERIFY(content->mobileOverlay()->findChild<QLabel *>(QStringLiteral("financePage")));

        // The close button returns to the column; the selection stays.
        tap(content->mobileOverlay()->findChild<QWidget *>(QStringLiteral("profileMobileClose")));
        QTRY_VERIFY_WITH_TIMEOUT(!content->mobileOverlay(), 2000);
        // Two separate values: closing empties mobilePage but leaves selectedPage, so the choice
        // is still known once the overlay has gone.
        QCOMPARE(page->notifier().selectedPage(), QStringLiteral("finans"));
        QCOMPARE(page->notifier().mobilePage(), QString());

        // The home button opens the home page over the column under "n_home".
        tap(navigationOf(*page)->button(QStringLiteral("home")));
        QTRY_VERIFY_WITH_TIMEOUT(content->mobileOverlay(), 2000);
        QCOMPARE(content->mobileOverlay()
                     ->findChild<QLabel *>(QStringLiteral("profileMobileTitle"))
                     ->text(),
                 Lang::txt(QStringLiteral("n_home")));
        QVERIFY(content->mobileOverlay()->findChild<shell::CoreProfileHomePage *>());
    }

    void narrowingAfterASelectionShowsItOverTheColumn()
    {
        auto page = openProfile();
        QVERIFY(page);
        ProfileContent *content = page->content();
        tap(navigationOf(*page)->button(QStringLiteral("abonelik_paketi")));
        // The condition is polled while the page may be changing, so subPage() is tested for null
        // before it is searched.
        QTRY_VERIFY_WITH_TIMEOUT(content->subPage() && content->subPage()->findChild<QLabel *>(
                                                           QStringLiteral("packagePage")),
                                 2000);
        QVERIFY(!content->mobileOverlay());
        // No new tap is made: the selection from the wide layout alone must bring up the overlay
        // at 700 pixels.
        page->resize(700, 768);
        QTRY_VERIFY_WITH_TIMEOUT(content->mobileOverlay(), 2000);
        QVERIFY(content->mobileOverlay()->findChild<QLabel *>(QStringLiteral("packagePage")));
        // Widening again moves the same selection back beside the column and removes the overlay.
        page->resize(1366, 768);
        QTRY_VERIFY_WITH_TIMEOUT(!content->mobileOverlay(), 2000);
        QVERIFY(content->contentColumn()->findChild<QLabel *>(QStringLiteral("packagePage")));
    }

    // An administrator or a manager needs no listed authority. Other staff need the avatar
    // permission or musteri-full; the full permission of another module, finans-full, does not
    // count.
    void uploadControlNeedsThePermission_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("shown");
        QTest::newRow("administrator") << QJsonObject{{QStringLiteral("isAdmin"), true}} << true;
        QTest::newRow("manager") << QJsonObject{{QStringLiteral("isManager"), true}} << true;
        QTest::newRow("staff with the avatar permission")
            << QJsonObject{{QStringLiteral("authorities"),
                            QJsonObject{{QStringLiteral("musteri-st_user_update_avatar"), true}}}}
            << true;
        QTest::newRow("staff with the module's full permission")
            << QJsonObject{{QStringLiteral("authorities"),
                            QJsonObject{{QStringLiteral("musteri-full"), true}}}}
            << true;
        QTest::newRow("staff without it")
            << QJsonObject{{QStringLiteral("authorities"),
                            QJsonObject{{QStringLiteral("finans-full"), true}}}}
            << false;
    }
    void uploadControlNeedsThePermission()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, shown);
        // Replaces the administrator that init() signed in. It has to come before openProfile(),
        // so that the page is built for this member of staff.
        m_app->signIn(staff, {.userId = StandinFixture::kStaffUserId});
        auto page = openProfile();
        QVERIFY(page);
        auto *upload = navigationOf(*page)->avatar()->upload();
        // Without the permission the control is absent, not merely disabled, so null is the
        // expected value in the last row.
        QCOMPARE(upload != nullptr, shown);
        if (upload)
            QCOMPARE(qobject_cast<QLabel *>(upload->label())->text(),
                     QStringLiteral("Resmi Güncelle"));
    }

    // In dark mode the upload label stays readable on the black panel; the template's primary
    // alone is too dark for it.
    void uploadLabelReadsInDarkMode()
    {
        // Switched before the page opens, so the label is created in the dark theme from the
        // start.
        m_app.theme().notifier().toggleTheme();
        QCoreApplication::processEvents();
        auto page = openProfile();
        QVERIFY(page);
        auto *upload = navigationOf(*page)->avatar()->upload();
        QVERIFY(upload && upload->label());
        QWidget *label = upload->label();
        QWidget *panel = navigationOf(*page);
        // The whole panel is drawn, not the label alone, so that the label is measured against the
        // background it really stands on.
        const QImage shot = panel->grab().toImage();
        const QRect where(label->mapTo(panel, QPoint(0, 0)), label->size());
        // A point just inside the label's corner is taken as background, as the text is not
        // expected to reach that far.
        const QColor ground = shot.pixelColor(where.left() + 1, where.top() + 1);
        // The strongest contrast in the area is what counts: smoothed edges of letters lie between
        // text colour and background and would read too low.
        const qreal contrast = strongestContrast(shot, where, ground);
        QVERIFY2(contrast >= tmpl::kTextContrast, qPrintable(QString::number(contrast)));
    }

    void uploadSetsTheAvatarAndReloads()
    {
        const QString file = writePng();
        // Answers in place of the file dialog. The path is captured by value because the hook is
        // static and is kept until cleanup().
        widget::StorageUploadWidget::setFilePicker(
            [file](QWidget *, QStringList extensions, bool imagesOnly) {
                Q_UNUSED(extensions)
                Q_UNUSED(imagesOnly)
                return chosen(file);
            });
        auto page = openProfile();
        QVERIFY(page);
        auto *upload = navigationOf(*page)->avatar()->upload();
        QVERIFY(upload);
        // Created before the tap, so that a signal sent early is not missed.
        QSignalSpy finished(upload, &widget::StorageUploadWidget::finished);
        tap(upload->label());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kLimit);
        QCOMPARE(finished.constFirst().constFirst().toBool(), true);

        const QString uploadPath = QStringLiteral("/api/100200/musteri/update-avatar/") + kMember;
        QCOMPARE(m_app->standin().requestCount(uploadPath, "POST"), 1);
        // The second GET is the reload after the upload. It is awaited before the view, because
        // the layout from before the upload would satisfy the next check at once.
        QTRY_COMPARE_WITH_TIMEOUT(m_app->standin().requestCount(memberPath(), "GET"), 2, kLimit);
        QTRY_COMPARE_WITH_TIMEOUT(page->content()->view(), ProfileContent::View::layout, kLimit);
        const QString avatarUrl =
            page->notifier().user()->get(QStringLiteral("avatarUrl")).toString();
        // Only the start of the address is compared; the rest of the stored name is left open.
        QVERIFY(avatarUrl.startsWith(QStringLiteral("private/100200/avatar/")));
        // The column was built anew from the new record: its picture loads the new address.
        QTRY_VERIFY_WITH_TIMEOUT(navigationOf(*page) && navigationOf(*page)->avatar(), kLimit);
        // The column is asked for again, as the avatar held before the upload belonged to the old
        // one. The cast also proves that a network picture is shown.
        auto *picture =
            qobject_cast<widget::NetworkImage *>(navigationOf(*page)->avatar()->picture());
        QVERIFY(picture);
        QCOMPARE(picture->address(), tmpl::Template::imageUrl(avatarUrl));
        QCOMPARE(picture->cornerRadius(), 10.0);
        // The stand-in serves the stored picture to the signed-in client.
        QTRY_COMPARE_WITH_TIMEOUT(picture->state(), widget::NetworkImage::State::Loaded, kLimit);
    }

    // The counts are exact: a cancelled choice gives no POST and no reload, while a refused upload
    // gives one POST and one reload.
    void uploadOutcomes_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("serverStatus"); // 0: the normal answer
        QTest::addColumn<int>("posts");
        QTest::addColumn<int>("reloads");
        QTest::newRow("cancelled choice: nothing sent, nothing reloaded") << true << 0 << 0 << 0;
        QTest::newRow("refused upload still reloads") << false << 500 << 1 << 1;
    }
    void uploadOutcomes()
    {
        QFETCH(bool, cancel);
        QFETCH(int, serverStatus);
        QFETCH(int, posts);
        QFETCH(int, reloads);
        const QString file = writePng();
        const std::optional<QString> answer = cancel ? std::nullopt : std::optional<QString>(file);
        widget::StorageUploadWidget::setFilePicker(
            [answer](QWidget *, QStringList, bool) { return chosen(answer); });
        const QString uploadPath = QStringLiteral("/api/100200/musteri/update-avatar/") + kMember;
        // Zero means that nothing is injected and the server answers normally; otherwise requests
        // to the upload address get the given status.
        if (serverStatus) {
            standin::Injection failure;
            failure.path = uploadPath;
            failure.status = serverStatus;
            m_app->standin().server().inject(failure);
        }
        auto page = openProfile();
        QVERIFY(page);
        auto *upload = navigationOf(*page)->avatar()->upload();
        QSignalSpy finished(upload, &widget::StorageUploadWidget::finished);
        tap(upload->label());
        if (cancel) {
            // A cancelled choice sends no finished signal, so the end is recognised by the control
            // no longer being busy.
            QTRY_VERIFY_WITH_TIMEOUT(!upload->isBusy(), 2000);
            QCOMPARE(finished.size(), 0);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kLimit);
            QCOMPARE(finished.constFirst().constFirst().toBool(), false);
        }
        QCOMPARE(m_app->standin().requestCount(uploadPath, "POST"), posts);
        // The 1 is the load on opening: a cancelled choice stays at 1 GET, a refused upload comes
        // to 2.
        QTRY_COMPARE_WITH_TIMEOUT(m_app->standin().requestCount(memberPath(), "GET"), 1 + reloads,
                                  kLimit);
        QTRY_COMPARE_WITH_TIMEOUT(page->content()->view(), ProfileContent::View::layout, kLimit);
        // Neither outcome may change the record: the member was seeded without a photo and must
        // still have none.
        QCOMPARE(page->notifier().user()->get(QStringLiteral("avatarUrl")).toString(), QString());
        // A refused upload is said; a cancelled choice says nothing.
        QStringList toasts;
        for (const widget::Toast *toast : widget::ToastLayer::of(page.get())->toasts())
            toasts.append(toast->text());
        // The whole list is compared, so a second toast or one with another text fails as well.
        QCOMPARE(toasts, cancel
                             ? QStringList()
                             : QStringList{core::Lang::txt(QStringLiteral("yukleme_basarisiz"))});
    }

    // A file name is data inside a quoted header parameter: a quote or a line break in it must
    // not end the parameter or start a header of its own.
    void uploadFormKeepsTheFileNameInsideItsHeader()
    {
        widget::MultipartForm form;
        form.fields = {{QStringLiteral("not"), QStringLiteral("bir")}};
        form.fileName = QStringLiteral("a\"\r\nX-Injected: 1\r\n\r\nb.png");
        form.fileContentType = "image/png";
        // The content is built to confuse a careless split: the eight bytes of the PNG signature
        // contain line breaks, and the 42 dashes after them resemble the start of a boundary line.
        // All 50 bytes must come back unchanged.
        form.fileContent = QByteArray("\x89PNG\r\n\x1a\n", 8) + "--" + QByteArray(40, '-');
        const QByteArray body = form.encode();
        // The boundary is read from the content type, as a server would do, so the test also shows
        // that header and body agree on it.
        const auto boundary = standin::multipart::boundaryOf(form.contentType());
        QVERIFY(boundary);
        const auto parts = standin::multipart::parse(body, *boundary);
        QVERIFY(parts);
        // One field and one file. A file name that broke out of its header could change this count
        // or the parts compared below.
        QCOMPARE(parts->size(), 2);
        QCOMPARE(parts->at(0).name, QStringLiteral("not"));
        QCOMPARE(parts->at(0).data, QByteArray("bir"));
        QCOMPARE(parts->at(1).name, QStringLiteral("file"));
        QCOMPARE(parts->at(1).contentType, QByteArray("image/png"));
        QCOMPARE(parts->at(1).data, form.fileContent);
        // The quote becomes %22, the carriage return %0D and the line feed %0A. The colon and the
        // space stay, since they cannot end a quoted parameter.
        QCOMPARE(*parts->at(1).fileName,
                 QStringLiteral("a%22%0D%0AX-Injected: 1%0D%0A%0D%0Ab.png"));
    }

    void pageSelectorAndFactories()
    {
        // The identifier is enough here: the builders made by profileButton() read nothing else
        // from the record.
        const ServerRecord member(QStringLiteral("_User"),
                                  QJsonObject{{QStringLiteral("objectId"), kMember}});
        // No page surrounds the selector here, so the test owns the returned widget and deletes it
        // through the unique_ptr.
        std::unique_ptr<QWidget> finance(
            CoreProfileNavPage::mobileViewPageSelector(member, nullptr, QStringLiteral("finans")));
        QCOMPARE(finance->objectName(), QStringLiteral("financePage"));
        // The selector itself answers an unknown key with null; the "Bilinmeyen Alan" text belongs
        // to the page that displays the result.
        QVERIFY(
            !CoreProfileNavPage::mobileViewPageSelector(member, nullptr, QStringLiteral("yok")));
        std::unique_ptr<QWidget> home(
            CoreProfileNavPage::mobileViewPageSelector(member, nullptr, QStringLiteral("home")));
        QVERIFY(qobject_cast<shell::CoreProfileHomePage *>(home.get()));

        // The registry's factories replace the defaults.
        auto &c = AppContext::instance();
        // Setting the factory changes what "home" yields on the very next call, so the selector
        // looks it up each time.
        c.getUserProfileHomePage = [](const ServerRecord &record) {
            auto *tab = new QLabel(record.objectId());
            tab->setObjectName(QStringLiteral("customerHomeTab"));
            return tab;
        };
        std::unique_ptr<QWidget> replaced(
            CoreProfileNavPage::mobileViewPageSelector(member, nullptr, QStringLiteral("home")));
        QCOMPARE(replaced->objectName(), QStringLiteral("customerHomeTab"));
        c.getUserPage = [](const QString &id) { return new QLabel(id); };
        shell::ProfilePage opener(kMember);
        QCOMPARE(qobject_cast<QLabel *>(opener.page())->text(), kMember);
        // An empty function brings the standard page back, so the factory is optional and its
        // absence is a normal state.
        c.getUserPage = {};
        shell::ProfilePage standard(kMember);
        QVERIFY(qobject_cast<CoreProfilePage *>(standard.page()));
        // The standard page starts a real load, so its end is awaited before the widgets are
        // destroyed on leaving the test.
        QTRY_VERIFY_WITH_TIMEOUT(
            !qobject_cast<CoreProfilePage *>(standard.page())->notifier().isLoading(), kLimit);
    }
};

// The widgets need a QApplication, which this macro creates. The moc file is included after it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstProfile)
#include "tst_profile.moc"
