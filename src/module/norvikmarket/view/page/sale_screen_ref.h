#pragma once

// How the till's parts hold their sale screen across an await, a dialog or a callback.

#include <memory>

namespace norvikmarket {

class SaleBodyPage;

//! The screen, or null once its close has started. A QPointer answers until the QObject part is
//! gone, which is after the screen's own members and widgets went: a dialog that finishes with
//! the screen (it goes from the screen's destructor) would find a half-destroyed screen through
//! it. This handle asks the screen's life token, which expires first thing in its destructor.
class SaleScreenRef
{
public:
    SaleScreenRef() = default;
    SaleScreenRef(SaleBodyPage *page);

    SaleBodyPage *data() const { return m_alive.expired() ? nullptr : m_page; }
    operator SaleBodyPage *() const { return data(); }
    SaleBodyPage *operator->() const { return data(); }
    SaleBodyPage &operator*() const { return *data(); }

private:
    SaleBodyPage *m_page = nullptr;
    std::weak_ptr<int> m_alive;
};

} // namespace norvikmarket
