// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TextMaskCache.h"

#include <QHash>

#include <mutex>

namespace {

// The colour is not part of the key: masks are painted in any colour.
struct MaskKey {
    QString Name;
    int Height;
    QString Text;
    friend bool operator==(const MaskKey&, const MaskKey&) = default;
};

size_t qHash(const MaskKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.Name, key.Height, key.Text);
}

struct Store {
    std::mutex Lock;
    QHash<MaskKey, std::shared_ptr<const TextMask>> Masks;
};

Store& TheStore()
{
    // Holds no Qt font objects, so it may outlive the application object.
    static Store store;
    return store;
}

} // namespace

std::shared_ptr<const TextMask> TextMaskCache::Find(const TFont& font, const QString& text)
{
    Store& store = TheStore();
    MaskKey key{font.Name, font.Height, text};
    const std::lock_guard guard(store.Lock);
    if (const auto found = store.Masks.constFind(key); found != store.Masks.constEnd())
        return found.value();
    if (store.Masks.size() >= MaxEntries)
        store.Masks.clear();
    auto mask = std::make_shared<const TextMask>(TextMask::Render(font, text));
    store.Masks.insert(std::move(key), mask);
    return mask;
}

void TextMaskCache::Clear()
{
    Store& store = TheStore();
    const std::lock_guard guard(store.Lock);
    store.Masks.clear();
}

int TextMaskCache::Size()
{
    Store& store = TheStore();
    const std::lock_guard guard(store.Lock);
    return int(store.Masks.size());
}
