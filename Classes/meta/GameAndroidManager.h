// The game's side of the boundary with the host application's payment service. The shop asks
// for a diamond pack with gameSmsPay; the host answers later through smsSuccessed or smsFail,
// on the thread that runs the game's frames.
#pragma once
#include <functional>

class GameAndroidManager {
public:
    // Charges diamond pack `index` (0 to 3). Returns at once; the answer comes through the
    // entries below. Without a payment service the request is answered as failed at once.
    static void gameSmsPay(int index);

    // The host's payment service: takes the pack index and later calls smsSuccessed or
    // smsFail. The default answers "failed" and tells the player that this edition sells
    // nothing; a host replaces it (or clears it, meaning no service can be reached).
    static std::function<void(int index)> Payment_Service;
    static void Default_Payment_Service(int index);
    // Answers every request as paid, for development and tests of the paid path.
    static void Test_Payment_Service(int index);
};

// The entries the host calls with the payment result, and on its own exit.
void smsSuccessed();
void smsFail();
void exitApp();
