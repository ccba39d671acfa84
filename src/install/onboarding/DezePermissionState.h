#pragma once

#include <QObject>
#include <QString>

namespace deze::install {

// What the permission window shows: the two grants as last polled, a running reset, a status
// line and what the user is doing. The controller writes it; the window and the helper redraw on
// `changed`. Main thread only.
class DezePermissionState final : public QObject {
    Q_OBJECT
public:
    enum class Step {
        overview, // both permissions shown
        accessibility, // sent to the Accessibility pane
        screenshots, // sent to the Screen Recording pane
    };

    explicit DezePermissionState(QObject* parent = nullptr) : QObject(parent) { }

    bool accessibility() const { return accessibility_; }
    bool screenCapture() const { return screenCapture_; }
    bool resetting() const { return resetting_; }
    const QString& message() const { return message_; }
    Step step() const { return step_; }

    void setAccessibility(bool on) { assign(accessibility_, on); }
    void setScreenCapture(bool on) { assign(screenCapture_, on); }
    void setResetting(bool on) { assign(resetting_, on); }
    void setMessage(const QString& text) { assign(message_, text); }
    void setStep(Step step) { assign(step_, step); }

    bool canFinish() const { return accessibility_ && !resetting_ && step_ == Step::overview; }
    bool currentStepGranted() const
    {
        return (step_ == Step::accessibility && accessibility_) || (step_ == Step::screenshots && screenCapture_);
    }

signals:
    void changed();

private:
    template<typename T> void assign(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        emit changed();
    }

    bool accessibility_ = false;
    bool screenCapture_ = false;
    bool resetting_ = false;
    QString message_;
    Step step_ = Step::overview;
};

} // namespace deze::install
