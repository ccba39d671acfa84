/*
 * Supplies the titles and symbol names of the colour menus, the transparency steps they offer, and
 * the ids whose temporary colour is to be released. The functions keep no state; each result is
 * built from the arguments alone.
 */
#include "taskbar/groups/ColorMenuRules.h"

using namespace Qt::StringLiterals;

namespace deze {

TabMenuLabel colorMenuLabel(ColorMenuItem item)
{
    switch (item) {
    case ColorMenuItem::colorOptions:
        return { u"Color Options"_s, u"paintpalette"_s };
    case ColorMenuItem::temporaryWorkspaceColor:
        return { u"Set Temporary WS Color"_s, u"paintbrush"_s };
    case ColorMenuItem::temporaryTabColor:
        return { u"Set Temporary Tab Color"_s, u"paintbrush"_s };
    case ColorMenuItem::taskTransparency:
        return { u"Taskbar Tabs Transparency"_s, u"circle.lefthalf.filled"_s };
    case ColorMenuItem::colorPicker:
        return { u"Color Picker…"_s, u"eyedropper"_s };
    case ColorMenuItem::recommendedColor:
        return { u"Recommended"_s, u"sparkles"_s };
    }
    // Reached only by a value outside the enumerators, since each of them returns above; the label
    // is then empty.
    return {};
}

TabMenuLabel temporaryAppColorMenuLabel(const QString& applicationName)
{
    return { u"Set Temporary "_s + applicationName + u" Color"_s, u"paintbrush"_s };
}

TabMenuLabel defaultAppColorMenuLabel(const QString& applicationName)
{
    return { u"Set Default "_s + applicationName + u" Color"_s, u"paintbrush.fill"_s };
}

TabMenuLabel defaultWorkspaceColorMenuLabel(const std::optional<QString>& applicationName)
{
    // A missing name and an empty one are treated alike, which avoids a title with a gap where the
    // name belongs.
    if (applicationName && !applicationName->isEmpty())
        return defaultAppColorMenuLabel(*applicationName);
    return { u"Set Default WS Color"_s, u"paintbrush.fill"_s };
}

TabMenuLabel defaultColorMenuLabel(const QString& title)
{
    return { title, u"arrow.counterclockwise"_s };
}

QList<TabTransparencyStep> tabTransparencySteps()
{
    QList<TabTransparencyStep> steps;
    // Counting in whole numbers keeps rounding errors from adding up: n = 3 gives "30%" and 3 /
    // 10.0.
    for (int n = 1; n <= 10; ++n)
        steps.append({ QString::number(n * 10) + u'%', n / 10.0 });
    return steps;
}

QStringList releasedTaskIDs(const RunningAppGroup& group, const std::optional<RunningAppItem>& window)
{
    // With a window given, the group's own id is left out. Without one, group g with windows a and
    // b gives g, a, b.
    if (window)
        return { window->id };
    QStringList ids { group.id };
    for (const RunningAppItem& w : group.windows)
        ids.append(w.id);
    return ids;
}

} // namespace deze
