#pragma once

class Registry;

// The device's services, which only scripts use. Each is a member of `QZUtils` that packs its arguments into the text
// of a call to the Java side. What comes back later is in bridge/native_callbacks.h.

/// Banners, interstitials, the offerwall and consent; also `QZAdUtils`.
void DescribeAdServices(Registry& types);

/// Message boxes, the more-games button and dialog, and rating.
void DescribeDialogServices(Registry& types);

/// Links, e-mail, sharing and the photo album.
void DescribeSharingServices(Registry& types);

/// Facts about the device and its network, notifications, analytics and the player's accounts.
void DescribeDeviceServices(Registry& types);
