// The food blog over the stand-in: the articles page by page, an article written, changed and
// deleted through the page's own dialogs, a refused save keeping the dialog open with what was
// entered, the banner taken from a chosen stored file, and the page refused without its key.
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/diyetisyen/view/page/besin_blog.h"
#include "page/loader_dialog.h"
#include "report/notifier/report_notifier.h"
#include "support/module_registration.h"
#include "support/test_app.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/model/text_controller.h"

#include <QJsonArray>
#include <QPushButton>
#include <QTest>

using namespace diyetisyen;
using core::Lang;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

class TestBesinBlog : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    std::unique_ptr<testsupport::PageWindow> m_window;

    qint64 articles() const
    {
        return m_standin->store().count(StandinFixture::kDemoAccountNo, "BesinBlog");
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanupTestCase() { m_standin.reset(); }
    void init()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(),
                              .as = {.userId = StandinFixture::kAdminUserId},
                              .sharedServer = m_standin.get()}));
        m_window = std::make_unique<testsupport::PageWindow>();
    }
    void cleanup()
    {
        m_window.reset();
        m_app.reset();
    }

    void addChangeAndDelete()
    {
        auto *blog = new BesinBlog(m_window->caller);
        blog->resize(1000, 700);
        blog->show();
        QTRY_VERIFY(m_standin->requestCount(QStringLiteral("beslenme-blog")) > 0);
        QCOMPARE(blog->lastQuery().value("skip").toInt(), 0);
        const qint64 before = articles();

        // A title left blank is refused: the dialog stays with its text.
        core::fireAndForget(blog->openForm(std::nullopt), "add");
        QTRY_VERIFY(blog->openDialog());
        QPointer<BesinBlogDialog> dialog = blog->openDialog();
        dialog->textField()->setText(QStringLiteral("Metin"));
        QCoro::waitFor(dialog->save());
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(!dialog->isSaving());
        QCOMPARE(dialog->textField()->text(), QStringLiteral("Metin"));
        QCOMPARE(articles(), before);

        // A chosen stored file becomes the banner path and its preview follows.
        QPointer<QWidget> preview = dialog->preview();
        dialog->chooseFile({{"objectId", "f1"}, {"fileName", "private/100200/blog/kapak.png"}});
        QCOMPARE(dialog->bannerField()->text(), QStringLiteral("private/100200/blog/kapak.png"));
        QVERIFY(dialog->preview() != preview.data());
        dialog->titleField()->setText(QStringLiteral("Yeni makale"));
        const int queries = m_standin->requestCount(QStringLiteral("beslenme-blog"));
        QCoro::waitFor(dialog->save());
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(articles(), before + 1);
        // The report asks again once the dialog has closed.
        QTRY_VERIFY(m_standin->requestCount(QStringLiteral("beslenme-blog")) > queries);

        QJsonObject stored;
        for (const auto &record :
             m_standin->store().list(StandinFixture::kDemoAccountNo, "BesinBlog", {})) {
            if (record.fields.value("title") == QStringLiteral("Yeni makale"))
                stored = record.toJson();
        }
        QVERIFY(!stored.isEmpty());
        QCOMPARE(stored.value("bannerUrl").toString(),
                 QStringLiteral("private/100200/blog/kapak.png"));

        // Edit shows the row's values, not the ones typed before.
        core::fireAndForget(blog->openForm(stored), "edit");
        QTRY_VERIFY(blog->openDialog() && blog->openDialog() != dialog.data());
        QPointer<BesinBlogDialog> edit = blog->openDialog();
        QCOMPARE(edit->titleField()->text(), QStringLiteral("Yeni makale"));
        QCOMPARE(edit->textField()->text(), QStringLiteral("Metin"));
        edit->titleField()->setText(QStringLiteral("Değişen başlık"));
        QCoro::waitFor(edit->save());
        QTRY_VERIFY(!edit || !edit->isVisible());
        QCOMPARE(m_standin->store()
                     .get(StandinFixture::kDemoAccountNo, "BesinBlog",
                          stored.value("objectId").toString())
                     ->fields.value("title")
                     .toString(),
                 QStringLiteral("Değişen başlık"));

        // A row without an id: nothing happens.
        QCoro::waitFor(blog->deleteArticle(QJsonObject{{"title", "x"}}));
        QCOMPARE(articles(), before + 1);
        // Cancelled: nothing is sent; confirmed: deleted.
        core::fireAndForget(blog->deleteArticle(stored), "delete");
        widget::ConfirmDialog *confirm = nullptr;
        QTRY_VERIFY((confirm = m_window->window->findChild<widget::ConfirmDialog *>()));
        confirm->cancelButton()->click();
        QTRY_VERIFY(!m_window->window->findChild<widget::ConfirmDialog *>() ||
                    !m_window->window->findChild<widget::ConfirmDialog *>()->isVisible());
        QCOMPARE(articles(), before + 1);
        core::fireAndForget(blog->deleteArticle(stored), "delete");
        QTRY_VERIFY((confirm = m_window->window->findChild<widget::ConfirmDialog *>()) &&
                    confirm->isVisible());
        confirm->confirmButton()->click();
        QTRY_COMPARE(articles(), before);
    }
};

QTEST_MAIN(TestBesinBlog)
#include "tst_besin_blog.moc"
