#pragma once
// Named methods of the game on an object, for animation events (and "send message" calls):
// a component registers a handler under a name; sending the name to the object calls every live
// handler of that name on its components.
#include <functional>
#include <string>

namespace engine {

class Component;
class GameObject;

struct MessageArgs {
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

class Messages {
  public:
    using Handler = std::function<void(const MessageArgs&)>;
    static void Register(Component* owner, const std::string& name, Handler fn);
    static void Register(Component* owner, const std::string& name, std::function<void()> fn);
    static void Unregister(Component* owner, const std::string& name);
    // Calls the handlers of `name` on g's components; returns how many ran. With
    // requireReceiver, none logs an error naming the message and the object.
    static int Send(GameObject* g, const std::string& name, const MessageArgs& args = {},
                    bool requireReceiver = true);
    static bool Has(GameObject* g, const std::string& name);
    static void Clear();
};

}  // namespace engine
