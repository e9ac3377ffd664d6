#pragma once

// What the tests of the package detail page and its operation pages share: the stand-in with
// the demo club (its seeded member packages: "pkDonukSimdi", "pkDonukGelecek", "pkDonukSuresiz",
// "pkDondurmaBozuk", "pkDevredilen", "pkDevralinan", "pkAileBos", "pkAileDolu", "pkUzunGecmis"
// of the members "tahsilatOrnek", "musteriBulk01", "musteriBulk03"), the administrator signed in,
// a window of a given size holding the page under test, the confirmation dialog, reads of the
// stored records and the screenshots written when STRAVON_RENDER_DIR is set.
//
//     PackageSubFixture f;
//     QVERIFY2(f.start(), qPrintable(f.error()));
//     auto *page = f.show(new PaketSeansAdediSub(id, onChanged));
//     QVERIFY(f.waitFetched(page));
//     ... click "guncelle" ...; QVERIFY(f.answerConfirm(true));

#include "core/i18n/lang.h"
#include "module/abonelik/view/profile/sub/package_sub_page.h"
#include "standin/record_store.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/standin_fixture.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>

namespace pkgsub {

inline constexpr int kLimit = 10000;
inline const QString kTenant = testsupport::StandinFixture::kDemoAccountNo;
inline const QString kPackClass = QStringLiteral("GymUserPackets");
inline const QString kMoveClass = QStringLiteral("GymUserPacketHareket");

class PackageSubFixture
{
public:
    //! A fresh stand-in (its own database) with the administrator signed in, Turkish.
    bool start(testsupport::Staff staff = testsupport::Staff::admin())
    {
        m_window.reset();
        m_app.reset();
        // The old theme goes first: its end resets the active theme.
        m_theme.reset();
        m_theme = std::make_unique<ThemeFixture>();
        m_app = std::make_unique<testsupport::SignedInApp>(testsupport::SignedInApp::Options{
            .staff = std::move(staff), .startServer = true, .freshContext = false});
        core::Lang::load(QStringLiteral("tr"));
        return m_app->isReady();
    }
    QString error() const { return m_app ? m_app->errorString() : QString(); }
    testsupport::SignedInApp &app() { return *m_app; }
    standin::RecordStore &store() { return m_app->standin().store(); }

    //! `page` alone in a fresh window of `size`, shown; returns the page.
    template <typename Page> Page *show(Page *page, QSize size = QSize(1000, 720))
    {
        m_window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(m_window.get());
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(page);
        m_window->resize(size);
        m_window->show();
        if constexpr (std::is_base_of_v<abonelik::PackageSubPage, Page>)
            page->start();
        return page;
    }
    QWidget *window() const { return m_window.get(); }
    void closeWindow() { m_window.reset(); }

    //! Waits until `page` has ended `fetches` fetches and is neither loading nor saving.
    static bool waitFetched(abonelik::PackageSubPage *page, int fetches = 1)
    {
        return QTest::qWaitFor(
            [&] {
                return page->finishedFetches() >= fetches && !page->isLoading() &&
                       !page->isSaving();
            },
            kLimit);
    }

    //! The confirmation dialog shown now, if any.
    static widget::ConfirmDialog *shownConfirm()
    {
        return testsupport::visible<widget::ConfirmDialog>();
    }
    //! Waits for the confirmation dialog and answers it; false when none came.
    static bool answerConfirm(bool yes)
    {
        widget::ConfirmDialog *dialog = testsupport::waitVisible<widget::ConfirmDialog>({}, kLimit);
        if (!dialog)
            return false;
        QTest::mouseClick(yes ? dialog->confirmButton() : dialog->cancelButton(), Qt::LeftButton);
        return true;
    }

    //! In the member search dialog that is open now: types `text`, searches and picks the first
    //! member found, as the user does. False when no dialog or no result came.
    static bool pickFirstMember(const QString &text)
    {
        QDialog *dialog = nullptr;
        const auto findDialog = [&dialog] {
            for (QDialog *candidate : testsupport::visibleWidgets<QDialog>())
                if (candidate->findChild<QListView *>() && candidate->findChild<QLineEdit *>())
                    dialog = candidate;
            return dialog != nullptr;
        };
        if (!QTest::qWaitFor(findDialog, kLimit))
            return false;
        auto *field = dialog->findChild<QLineEdit *>();
        auto *list = dialog->findChild<QListView *>();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        if (!QTest::qWaitFor([list] { return list->model() && list->model()->rowCount() > 0; },
                             kLimit))
            return false;
        const QModelIndex first = list->model()->index(0, 0);
        list->scrollTo(first);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
        return true;
    }

    //! The stored member package, as the server holds it now.
    QJsonObject pack(const QString &id)
    {
        const auto record = store().get(kTenant, kPackClass, id);
        return record ? record->toJson() : QJsonObject();
    }
    //! How many movements the package has.
    int movements(const QString &packId)
    {
        int count = 0;
        for (const auto &move : store().list(kTenant, kMoveClass))
            if (move.toJson()
                        .value(QStringLiteral("userPacket"))
                        .toObject()
                        .value(QStringLiteral("objectId"))
                        .toString() == packId ||
                move.toJson().value(QStringLiteral("userPackId")).toString() == packId)
                ++count;
        return count;
    }
    //! All records of `className` (for "nothing written" checks).
    qint64 count(const QString &className) { return store().count(kTenant, className); }

    //! Writes the window as "<name>.png" when STRAVON_RENDER_DIR is set.
    void render(const QString &name) const
    {
        if (m_window)
            QVERIFY(testsupport::saveLaidOut(m_window.get(), name));
    }

private:
    std::unique_ptr<ThemeFixture> m_theme;
    std::unique_ptr<testsupport::SignedInApp> m_app;
    std::unique_ptr<QWidget> m_window;
};

} // namespace pkgsub
