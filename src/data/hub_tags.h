#pragma once

// Tags and z-orders that screens share: the hub view and its children, and what stands on the running scene above
// every screen. A body and an overlay of the same feature use the same hub tag, so each replaces the other.

namespace tag {

// Views that their scenes hold.
inline constexpr int LoginView = 0x123456;
inline constexpr int HubView = 300;

// Hub buttons (the bottom bar and the home body).
inline constexpr int BtnHome = 301;
inline constexpr int BtnBattle = 302;
inline constexpr int BtnSkill = 303;
inline constexpr int BtnArena = 304;
inline constexpr int BtnMail = 305;
inline constexpr int BtnStore = 306;
inline constexpr int BtnEquip = 307;
inline constexpr int BtnFormation = 308;
inline constexpr int BtnShenJi = 309;
inline constexpr int BtnJinHua = 310;
inline constexpr int BtnCompound = 311;
inline constexpr int BtnHire = 312;
inline constexpr int BtnBroadcast = 313;
inline constexpr int BtnTask = 314;
inline constexpr int BtnLotteryCoin = 315;
inline constexpr int BtnVip = 316;
inline constexpr int BtnSetting = 317;
inline constexpr int BtnGallery = 318;
inline constexpr int BtnFenJie = 319;
inline constexpr int BtnQiangHua = 320;
inline constexpr int BtnArmy = 321;
inline constexpr int BtnStarSoul = 322;
inline constexpr int BtnChat = 323;

// Children of the hub view: the feature bodies and the scene manager's overlays.
inline constexpr int HubEquip = 401;
inline constexpr int HubFormation = 402;
inline constexpr int HubShenJi = 403;
inline constexpr int HubJinHua = 404;
inline constexpr int HubCompound = 405;
inline constexpr int HubHire = 406;
inline constexpr int HubUnused407 = 407;  // no button opens it; the hub still clears it
inline constexpr int HubTask = 408;
inline constexpr int HubLotteryCoin = 409;
inline constexpr int HubVip = 410;
inline constexpr int HubBattle = 411;
inline constexpr int HubSkill = 412;
inline constexpr int HubArena = 413;
inline constexpr int HubMail = 414;
inline constexpr int HubStore = 415;
inline constexpr int HubUnused416 = 416;  // never used
inline constexpr int HubGallery = 417;
inline constexpr int HubFenJie = 418;
inline constexpr int HubQiangHua = 419;
inline constexpr int HubArmy = 420;
inline constexpr int HubStarSoul = 421;
inline constexpr int HubChat = 422;

// On the running scene, above every screen.
inline constexpr int ConfirmPopUp = 32767;
inline constexpr int Loading = 9999;
inline constexpr int Toast = 10000;
inline constexpr int PurchaseOverlay = 10000;  // same value as the toast; each removes only its own kind
inline constexpr int GuideBlocker = 10101;
inline constexpr int GuideStep = 10201;

}  // namespace tag

namespace zorder {

inline constexpr int HubBody = 999;
inline constexpr int HubStore = 1000;
inline constexpr int HubChat = 999;
inline constexpr int ConfirmPopUp = 32767;
inline constexpr int Loading = 123456789;
inline constexpr int Toast = 2147483647;
inline constexpr int GuideStep = 2147483647;

}  // namespace zorder
