#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace deze::packages {

// Manifests come from other users: each part is checked for its shape before it is taken.

// An object whose every value is itself an object.
inline bool isObjectOfObjects(const QJsonValue& value)
{
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!it.value().isObject())
            return false;
    return true;
}

// An object whose every value is text.
inline bool isObjectOfTexts(const QJsonValue& value)
{
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!it.value().isString())
            return false;
    return true;
}

// An array whose every element is an object.
inline bool isArrayOfObjects(const QJsonValue& value)
{
    if (!value.isArray())
        return false;
    const QJsonArray array = value.toArray();
    for (const QJsonValue& element : array)
        if (!element.isObject())
            return false;
    return true;
}

} // namespace deze::packages
