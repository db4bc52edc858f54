#pragma once
// One connection of the editor's hand-over channel (see process_channel.h).
// On the sending side it owns the socket and pokes items over it; on the
// receiving side the server hands it every poke that arrives.
#include <deque>
#include <string>

class QIVProcessConnection {
public:
    // A receiving connection whose accepted map requests join the queue.
    explicit QIVProcessConnection(std::deque<std::string>* mapRequests = nullptr);
    virtual ~QIVProcessConnection();
    QIVProcessConnection(const QIVProcessConnection&) = delete;
    QIVProcessConnection& operator=(const QIVProcessConnection&) = delete;

    // Sending side: takes over a connected socket.
    void attach(int socket);
    // Pokes the item with the data; true when the other side accepted it.
    bool poke(const std::string& item, const std::string& data, int format);
    void disconnect();

    // Receiving side: one poke over a connection of the topic. Only a
    // "map_open" of "qiv_talk" naming a ".otbm" file is accepted;
    // its path joins the queue, to be opened when the editor is free.
    virtual bool OnPoke(const std::string& topic, const std::string& item, const std::string& data, int format);

private:
    std::deque<std::string>* mapRequests_;
    int socket_ = -1;
};
