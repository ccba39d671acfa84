#pragma once

#include "shell/Alerts.h"

#include <QStringList>

#include <deque>
#include <map>
#include <memory>
#include <ranges>
#include <vector>

class QWidget;

namespace deze::test {

// Alerts that never block: each presented alert takes the next queued answer (or `unanswered`)
// and is recorded with its placement fraction.
class ScriptedAlerts final : public shell::Alerts {
public:
    struct Shown {
        shell::Alert alert;
        double positionFraction = 0.5;
    };
    struct Banner {
        QString message;
        QString symbolName;
        double displaySeconds = 0;
    };
    struct Notice {
        QString title;
        QString message;
        int width = 0;
        int height = 0;
    };

    // The window an alert has while it is open, for the accessory buttons pressed before it ends.
    struct Window final : shell::AlertWindow {
        QRect rect { 400, 300, 420, 220 };
        bool gone = false; // as if the window had been closed under the button
        std::vector<QString> events; // "out" and "front", in order
        std::optional<QRect> frame() const override
        {
            return gone ? std::nullopt : std::optional<QRect>(rect);
        }
        void orderOut() override { events.push_back(QStringLiteral("out")); }
        void orderFront() override { events.push_back(QStringLiteral("front")); }
    };

    // The accessory's controls while an alert is open: label texts as set, view hosts as
    // `makeViewHost` makes them (kept after the alert ends, for the test to look into), drops and
    // flashes recorded.
    struct Controls final : shell::AlertAccessoryControls {
        bool open = false;
        std::map<std::size_t, QString> texts;
        std::map<std::size_t, std::shared_ptr<QWidget>> hosts;
        std::vector<std::size_t> drops;
        std::vector<std::size_t> flashes;
        int frontRaises = 0;
        bool isOpen() const override { return open; }
        void bringToFront() override
        {
            if (open)
                ++frontRaises;
        }
        void setText(std::size_t field, const QString& text) override { texts[field] = text; }
        QWidget* viewHost(std::size_t field) override
        {
            auto it = hosts.find(field);
            return it == hosts.end() ? nullptr : it->second.get();
        }
        void dropOpen(std::size_t field) override
        {
            if (open)
                drops.push_back(field);
        }
        void flash(std::size_t field) override { flashes.push_back(field); }
    };
    // A pick the user makes in a pop-up of the accessory while the alert is open.
    struct Pick {
        std::size_t field = 0;
        QString title;
    };

    void answer(int response) { answer(shell::AlertAnswer { response, {}, {} }); }
    // The next alert's pop-ups are picked from, in order, before it ends with `response`.
    void answerAfterPicking(std::vector<Pick> picks, int response)
    {
        answer(response);
        picks_.back() = std::move(picks);
    }
    void answer(shell::AlertAnswer full) { answerAfterPressing({}, std::move(full)); }
    // The next alert's accessory buttons at these indexes are pressed, in order, before it ends.
    void answerAfterPressing(std::vector<std::size_t> buttons, shell::AlertAnswer full)
    {
        answers_.push_back(std::move(full));
        presses_.push_back(std::move(buttons));
        picks_.emplace_back();
    }
    void answerAfterPressing(std::vector<std::size_t> buttons, int response)
    {
        answerAfterPressing(std::move(buttons), shell::AlertAnswer { response, {}, {} });
    }
    shell::AlertAnswer unanswered { shell::alertClosed, {}, {} };

    shell::AlertAnswer presentTaskbarAlert(const shell::Alert& alert, double positionFraction = 0.5) override
    {
        shown.push_back({ alert, positionFraction });
        shell::AlertAnswer given = unanswered;
        std::vector<std::size_t> pressed;
        std::vector<Pick> picks;
        if (!answers_.empty()) {
            given = answers_.front();
            answers_.pop_front();
            pressed = std::move(presses_.front());
            presses_.pop_front();
            picks = std::move(picks_.front());
            picks_.pop_front();
        }
        // The controls of this alert, open while it is presented.
        controls = std::make_unique<Controls>();
        controls->open = true;
        std::vector<int> selected;
        if (alert.accessory)
            for (std::size_t i = 0; i < alert.accessory->fields.size(); ++i) {
                const auto& field = alert.accessory->fields[i];
                selected.push_back(field.selected);
                if (field.kind == shell::AlertAccessoryField::Kind::Label)
                    controls->texts[i] = field.text;
                if (field.kind == shell::AlertAccessoryField::Kind::ViewHost && makeViewHost)
                    controls->hosts[i] = makeViewHost(field.frame.size());
            }
        if (alert.shown)
            alert.shown(*controls);
        if (whileOpen)
            whileOpen(alert, *controls);
        for (const Pick& pick : picks) {
            if (!alert.accessory || pick.field >= alert.accessory->fields.size())
                continue;
            const auto& field = alert.accessory->fields[pick.field];
            if (const auto index = field.items.indexOf(pick.title); index >= 0)
                selected[pick.field] = int(index);
            if (field.selectionChanged)
                field.selectionChanged(pick.title, *controls);
        }
        controls->open = false;
        for (const std::size_t i : pressed) {
            if (alert.accessory && i < alert.accessory->buttons.size() && alert.accessory->buttons[i].pressed)
                alert.accessory->buttons[i].pressed(window);
        }
        // Check boxes left unmentioned keep the state they were shown with.
        for (std::size_t i = given.checkBoxes.size(); i < alert.checkBoxes.size(); ++i)
            given.checkBoxes.push_back(alert.checkBoxes[i].checked);
        // So do accessory fields: a text its text, a pop-up or a list its selected title.
        if (alert.accessory)
            for (const auto& field : alert.accessory->fields | std::views::drop(given.accessoryValues.size())) {
                if (field.kind == shell::AlertAccessoryField::Kind::Text
                    || field.kind == shell::AlertAccessoryField::Kind::MultiLineText
                    || field.kind == shell::AlertAccessoryField::Kind::Label)
                    given.accessoryValues.append(field.text);
                else
                    given.accessoryValues.append(field.items.value(
                        selected[std::size_t(&field - alert.accessory->fields.data())]));
            }
        // A box the answer changes is changed as a user would: its question asked (and answered
        // from the script), a box it enables following it.
        for (std::size_t i = 0; i < alert.checkBoxes.size(); ++i) {
            const auto& box = alert.checkBoxes[i];
            if (given.checkBoxes[i] != box.checked && box.changing && !box.changing(given.checkBoxes[i]))
                given.checkBoxes[i] = box.checked;
        }
        for (std::size_t i = 0; i < alert.checkBoxes.size(); ++i) {
            const auto by = alert.checkBoxes[i].enabledWhileChecked;
            if (by && *by < given.checkBoxes.size() && !given.checkBoxes[*by])
                given.checkBoxes[i] = false;
        }
        return given;
    }
    void showBanner(const QString& message, const QString& symbolName, double displaySeconds) override
    {
        banners.push_back({ message, symbolName, displaySeconds });
    }
    void presentNoticeModal(const QString& title, const QString& message, int width, int height) override
    {
        notices.push_back({ title, message, width, height });
    }

    // A progress window: each step it is told, in order, while it is shown.
    struct Progress {
        QString title;
        std::vector<std::pair<int, int>> steps; // done, total
        QStringList texts;
        bool shown = true;
    };
    struct ProgressWindow final : shell::WorkProgress {
        explicit ProgressWindow(std::shared_ptr<Progress> progress) : progress_(std::move(progress)) { }
        ~ProgressWindow() override { progress_->shown = false; }
        void setProgress(int done, int total, const QString& text) override
        {
            progress_->steps.emplace_back(done, total);
            progress_->texts.append(text);
        }
        std::shared_ptr<Progress> progress_;
    };
    std::unique_ptr<shell::WorkProgress> showProgress(const QString& title) override
    {
        progresses.push_back(std::make_shared<Progress>(Progress { title, {}, {} }));
        return std::make_unique<ProgressWindow>(progresses.back());
    }

    std::size_t pendingAnswers() const { return answers_.size(); }

    std::vector<Shown> shown;
    // The last alert's controls; `whileOpen` runs while an alert is open (after its `shown`), as
    // the user or the clock would act then.
    std::unique_ptr<Controls> controls;
    std::function<void(const shell::Alert&, Controls&)> whileOpen;
    // A widget of that size for each view host of an accessory; none: the hosts stay empty.
    std::function<std::shared_ptr<QWidget>(QSize)> makeViewHost;
    std::vector<Banner> banners;
    std::vector<Notice> notices;
    std::vector<std::shared_ptr<Progress>> progresses;
    Window window;

private:
    std::deque<shell::AlertAnswer> answers_;
    std::deque<std::vector<std::size_t>> presses_;
    std::deque<std::vector<Pick>> picks_;
};

} // namespace deze::test
