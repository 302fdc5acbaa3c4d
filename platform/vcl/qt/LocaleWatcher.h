#pragma once

#include <QObject>
#include <functional>

namespace vcl::qt {

// Calls `changed` when Qt reports a change of the locale, for as long as it lives.
class LocaleWatcher : public QObject {
public:
    explicit LocaleWatcher(std::function<void()> changed);
    ~LocaleWatcher() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> changed_;
};

}  // namespace vcl::qt
