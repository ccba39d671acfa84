#pragma once

#include "shell/Alerts.h"

#include <deque>
#include <ranges>
#include <vector>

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

    void answer(int response) { answer(shell::AlertAnswer { response, {}, {} }); }
    void answer(shell::AlertAnswer full) { answerAfterPressing({}, std::move(full)); }
    // The next alert's accessory buttons at these indexes are pressed, in order, before it ends.
    void answerAfterPressing(std::vector<std::size_t> buttons, shell::AlertAnswer full)
    {
        answers_.push_back(std::move(full));
        presses_.push_back(std::move(buttons));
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
        if (!answers_.empty()) {
            given = answers_.front();
            answers_.pop_front();
            pressed = std::move(presses_.front());
            presses_.pop_front();
        }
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
                    given.accessoryValues.append(field.items.value(field.selected));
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

    std::size_t pendingAnswers() const { return answers_.size(); }

    std::vector<Shown> shown;
    std::vector<Banner> banners;
    std::vector<Notice> notices;
    Window window;

private:
    std::deque<shell::AlertAnswer> answers_;
    std::deque<std::vector<std::size_t>> presses_;
};

} // namespace deze::test
