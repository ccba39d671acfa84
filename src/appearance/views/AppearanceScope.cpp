#include "appearance/views/AppearanceScope.h"

#include "appearance/PanelAppearance.h"

#include <QVariant>
#include <QWidget>

namespace deze::appearance {

namespace {

constexpr const char* scopeProperty = "dezeAppearanceScope";

const AppearanceContext& defaults()
{
    static const AppearanceContext context;
    return context;
}

} // namespace

PanelAppearance& AppearanceScope::install(QWidget& root, AppModel& model)
{
    auto* appearance = new PanelAppearance(model, &root);
    root.setProperty(scopeProperty, QVariant::fromValue(static_cast<QObject*>(appearance)));
    QObject::connect(appearance, &PanelAppearance::contextChanged, &root, [&root] {
        // Views that keep their ink re-read it on the model's next change; the rest on paint.
        root.update();
        for (QWidget* child : root.findChildren<QWidget*>())
            child->update();
    });
    return *appearance;
}

PanelAppearance* AppearanceScope::appearanceOf(const QWidget* widget)
{
    // Only the scope's root holds the dynamic property: property() would first search every
    // declared property of each ancestor by name, for every paint.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (!w->dynamicPropertyNames().contains(scopeProperty))
            continue;
        if (const QVariant value = w->property(scopeProperty); value.isValid())
            if (auto* appearance = qobject_cast<PanelAppearance*>(value.value<QObject*>()))
                return appearance;
    }
    return nullptr;
}

const AppearanceContext& AppearanceScope::of(const QWidget* widget)
{
    const PanelAppearance* appearance = appearanceOf(widget);
    return appearance ? appearance->context() : defaults();
}

} // namespace deze::appearance
