#pragma once

// The record-list kit's shared behaviours, run over one list page from its own module's test, in
// the manner of QAbstractItemModelTester: the tester makes the page over calls of its own (a
// small server in memory: the records, what was sent, a refusal when asked), drives it as a user
// would and checks what the user meets:
//  - load: every record a card, the model keeping the item-model contract;
//  - empty: the empty panel, never the error view;
//  - failed load and retry: the installed error view with its message and retry, the retry loads;
//  - add: the kit's form sends what was typed, closes once the server took it, the card comes;
//  - refused add keeps the form: what was typed stays, the refusal is told as the page says, the
//    same form tried again goes with the same key and another form with another;
//  - rename: the kit's form renames the card it was opened on, in place;
//  - delete: the card's delete asks, then removes that record;
//  - latest load wins: of two overlapping loads the earlier reply, arriving last, is dropped;
//  - rights: without the page's permission nothing changes, asked again at every build;
//  - an editor page of its own gets the scopes, and the list loads again when it closes;
//  - contrast: the card's name, second line, trailing text and glyphs read in every template,
//    light and dark;
//  - right to left: the card's parts mirrored in Arabic.
// A behaviour the page does not have (a read-only list adds nothing, a page with its own editor
// pages opens no form) is skipped and named in `skipped()`.
//
//     class TestMusteriListPages : public testsupport::ListPagesTest
//     {
//         Q_OBJECT
//     private slots:
//         void sharedBehaviours_data()
//         {
//             QTest::addColumn<testsupport::PageRecipe>("page");
//             QTest::newRow("groups") << composedPage(gruplarDescriptor, composeGruplarPage);
//         }
//     };

#include "page/record_list/record_list_descriptor.h"
#include "support/standin_fixture.h"
#include "support/test_app.h"

#include <QJsonObject>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace recordlist {
class RecordListPage;
}

namespace testsupport {

//! How the tester makes the page under test.
struct PageRecipe
{
    //! The page over `calls` in place of the server's (a call the page lacks stays absent in
    //! `calls`); `handlers` false leaves out the page's own handlers of the user's requests (its
    //! editor pages), which the tester replaces where it checks them.
    std::function<recordlist::RecordListPage *(const recordlist::Calls &calls, bool handlers)> make;
    //! The page comes with its first load started (a page's `createXPage(calls)`); else the
    //! tester starts it.
    bool started = false;
};

//! The recipe of a page made by its own `createXPage(calls)`, as the program makes it: its
//! first load started, its handlers its own (the tester replaces its editor pages through
//! `editOnPages`).
PageRecipe createdPage(std::function<recordlist::RecordListPage *(recordlist::Calls calls)> create);
//! The same for a factory whose inputs after the calls stay as the program leaves them: each is
//! its type's default value, as the factory's own defaults are.
template <typename... Rest>
PageRecipe createdPage(recordlist::RecordListPage *(*create)(recordlist::Calls, Rest...))
{
    return createdPage(std::function<recordlist::RecordListPage *(recordlist::Calls)>(
        [create](recordlist::Calls calls) { return create(std::move(calls), Rest{}...); }));
}

//! The recipe of a page composed from a descriptor, its look (header, panels, cards) and its
//! handlers of the user's requests, for a page without a `createXPage(calls)` of its own.
PageRecipe composedPage(std::function<recordlist::Descriptor()> descriptor,
                        std::function<void(recordlist::RecordListPage &)> look = {},
                        std::function<void(recordlist::RecordListPage &)> handlers = {});

class RecordListPageTester
{
public:
    enum class Reporting {
        //! Every failed check fails the running test function, as QVERIFY does.
        qtTest,
        //! Failed checks are only collected (`failures`), for a test of the tester itself.
        collect,
    };
    //! Signs `staff` in for the pages made after it; false when it could not.
    using SignIn = std::function<bool(const QJsonObject &staff)>;

    RecordListPageTester(PageRecipe recipe, SignIn signIn, Reporting reporting = Reporting::qtTest);
    ~RecordListPageTester();
    RecordListPageTester(const RecordListPageTester &) = delete;
    RecordListPageTester &operator=(const RecordListPageTester &) = delete;

    //! Every behaviour in turn. Reporting to QtTest, the first failure ends the run.
    void run();

    void load();
    void empty();
    void failedLoadAndRetry();
    void add();
    void refusedAddKeepsTheForm();
    void rename();
    void remove();
    void latestLoadWins();
    void readOnlyWithoutThePermission();
    void permissionAskedAtEveryBuild();
    void editorPageReloadsWhenItCloses();
    void contrastInEveryTheme();
    void rightToLeft();

    //! A page that tunes an input: its tuning of `key` holds in every form it opens (the add's
    //! and a rename's) and for that input only: at most `maxLength` characters with a counter
    //! (0: no limit, no counter), on an entry filter when `filtered`.
    void tunedInput(const QString &key, int maxLength, bool filtered);

    //! The page over the tester's calls, its server holding records named `names`, shown and
    //! loaded for an administrator: for a test's own checks of the page.
    std::unique_ptr<recordlist::RecordListPage> openPage(const QStringList &names);

    //! "<behaviour>: <what failed>", in the order met.
    const QStringList &failures() const;
    //! "<behaviour>: <why it does not apply>".
    const QStringList &skipped() const;

private:
    struct Run;
    std::unique_ptr<Run> m;
};

//! Signs in through `app` against `server`, started once for the test: the pages' own calls
//! beside the tester's (a branch list, a catalogue) go there.
inline RecordListPageTester::SignIn signInWith(TestApp &app, StandinFixture &server)
{
    return [&app, &server](const QJsonObject &staff) {
        return app.signIn({.staff = staff, .sharedServer = &server});
    };
}

//! The base of a module's test of its list pages: a stand-in started once for the test, the app
//! signed in on it for each page, and the test function `sharedBehaviours`, which runs the
//! tester over the page of each row of the derived test's `sharedBehaviours_data` (a column
//! "page" of `PageRecipe`s).
class ListPagesTest : public QObject
{
    Q_OBJECT

protected:
    //! Signs in through the test's app against its stand-in.
    RecordListPageTester::SignIn signIn();

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;

protected slots:
    void initTestCase();
    void cleanup() { m_app.reset(); }
    void cleanupTestCase() { m_standin.reset(); }

private slots:
    void sharedBehaviours();
};

} // namespace testsupport

Q_DECLARE_METATYPE(testsupport::PageRecipe)
