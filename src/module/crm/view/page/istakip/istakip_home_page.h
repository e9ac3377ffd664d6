#pragma once

// `IstakipHomePage`: the work-tracking boards, the page of the main navigation's "panolar". It
// owns the board notifier and shows one of three things: a progress bar while the notifier
// loads, the board selector (a picture tile per board and the new-board button) while no
// board is selected, or the selected board (`IstakipPanoContent`).

#include <QWidget>

class QGridLayout;
class QLabel;
class QStackedWidget;

namespace crm {

class IstakipPanoContent;
class IstakipPanoNotifier;

class IstakipHomePage final : public QWidget
{
    Q_OBJECT
public:
    explicit IstakipHomePage(QWidget *parent = nullptr);
    ~IstakipHomePage() override;

    IstakipPanoNotifier &notifier() const { return *m_notifier; }
    IstakipPanoContent *content() const { return m_content; }
    //! The new-board dialog.
    void openNewBoard();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showState();
    void rebuildTiles();

    IstakipPanoNotifier *m_notifier;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_progress = nullptr;
    QWidget *m_selector = nullptr;
    QLabel *m_total = nullptr;
    QGridLayout *m_tiles = nullptr;
    IstakipPanoContent *m_content = nullptr;
    int m_columns = 0;
};

//! Registers the boards' page among the module's pages ("IstakipHomePage").
void registerIstakipPages();

} // namespace crm
