#pragma once

// Ids of the game server's messages. A reply carries the id of its request; pushes and link events have ids of their
// own, and a few small ids are local results that never go to the server. Where the protocol has a name of its own
// (`MSG_...`), it is declared beside the plain one.

namespace msg {

// Session and shell.
inline constexpr int LoginReply = 10;  // the account server's HTTP reply, stored under this id
inline constexpr int Heartbeat = 100;
inline constexpr int EnterServer = 101;
inline constexpr int CreateRole = 102;
inline constexpr int RoleInfo = 103;
inline constexpr int Equipments = 104;
inline constexpr int UnreadMailCount = 126;
inline constexpr int Formation = 180;
inline constexpr int FormationUnused182 = 182;  // no screen sends it; the formation body still drops its handler
inline constexpr int HeroEvolveState = 220;
inline constexpr int ServerValues = 262;
inline constexpr int Energy = 1031;
inline constexpr int Cards = 1032;
inline constexpr int HiredHeroes = 1033;
inline constexpr int DailySync = 1034;
inline constexpr int RateMeReward = 1035;
inline constexpr int NoticeBoard = 1036;

// Equipment.
inline constexpr int WearEquip = 105;
inline constexpr int TakeOffEquip = 106;
inline constexpr int WornEquips = 107;
inline constexpr int MoveEquips = 108;
inline constexpr int SellEquip = 260;
inline constexpr int SellEquips = 2601;  // every package item of the chosen colours, in one request
inline constexpr int Decompose = 460;
inline constexpr int Enhance = 461;
inline constexpr int Advance = 462;

// Mail, broadcasts, chat and sharing.
inline constexpr int MailCount = 120;
inline constexpr int MailList = 121;
inline constexpr int MailRead = 122;
inline constexpr int MailDelete = 123;
inline constexpr int SendMail = 124;
inline constexpr int MailTake = 125;  // the attachments of a mail
inline constexpr int MailDeleteAll = 127;
inline constexpr int HornCount = 140;
inline constexpr int SendBroadcast = 141;
inline constexpr int ShareReward = 1037;
inline constexpr int ChatPlayers = 1039;
inline constexpr int ChatPlayerInfo = 1040;

// Hire, evolve, compound, skill study.
inline constexpr int HireOffers = 160;
inline constexpr int Hire = 161;
inline constexpr int HeroEvolveStart = 221;
inline constexpr int HeroEvolveSpeedUp = 222;
inline constexpr int CardEvolveState = 240;
inline constexpr int CardEvolveStart = 242;
inline constexpr int CardEvolveSpeedUp = 243;
inline constexpr int CompoundList = 280;
inline constexpr int Compound = 282;
inline constexpr int CompoundSpeedUp = 283;
inline constexpr int CompoundUnused281 = 281;  // no screen sends it; the compound screen still drops its handler
inline constexpr int SkillState = 300;
inline constexpr int SkillDraw = 301;
inline constexpr int SkillLearn = 302;
inline constexpr int SkillEvolve = 303;
inline constexpr int SkillSwallow = 304;
inline constexpr int SkillSwallowCard = 305;  // into a card's skill

// Formation, stages and fights.
inline constexpr int FormationChange = 183;
inline constexpr int UnlockSlot = 184;
inline constexpr int SellCard = 261;
// Feeding: cards consumed to raise the hero's level (201) or a card's (202).
inline constexpr int FeedHero = 201;
inline constexpr int FeedCard = 202;
inline constexpr int CampaignProgress = 340;
inline constexpr int CityStages = 341;
inline constexpr int StageTimes = 342;
inline constexpr int StageFight = 343;
inline constexpr int SweepCoolDown = 344;
inline constexpr int Sweep = 345;
inline constexpr int CardFlip = 366;
inline constexpr int ActivityList = 400;  // answered by the client itself, never sent
inline constexpr int ActivityFight = 401;
inline constexpr int FormationSwap = 2611;
inline constexpr int SellCards = FormationSwap;  // every card of the chosen colours, in one request

// Arena.
inline constexpr int ArenaEnter = 360;
inline constexpr int ArenaFight = 361;
inline constexpr int ArenaReward = 362;
inline constexpr int RivalFormation = 363;
inline constexpr int RivalEquips = 364;

// Store, purchases, VIP and tasks.
inline constexpr int RechargeTable = 380;
inline constexpr int VerifyReceipt = 381;
inline constexpr int StoreItems = 382;
inline constexpr int StoreBuy = 383;
inline constexpr int VipInfo = 420;
inline constexpr int VipReward = 421;
inline constexpr int TaskList = 440;
inline constexpr int TaskReward = 441;

// Gold-coin draw, star soul and server time (the remote proxy).
inline constexpr int LotteryCoinTimes = 320;
inline constexpr int LotteryCoinDraw = 321;
inline constexpr int SoulStar = 350;
inline constexpr int SoulLight = 351;
inline constexpr int ServerTime = 1038;

// Guilds (the remote proxy).
inline constexpr int ArmyInfo = 470;
inline constexpr int ArmyNew = 471;
inline constexpr int ArmyList = 472;
inline constexpr int ArmyApply = 473;
inline constexpr int ArmyUnApply = 474;
inline constexpr int ArmyApplyingList = 475;
inline constexpr int ArmyPassMember = 476;
inline constexpr int ArmyRejectMember = 477;
inline constexpr int ArmyMemberList = 478;
inline constexpr int ArmyKickMember = 479;
inline constexpr int ArmyQuit = 480;
inline constexpr int ArmyDismiss = 481;
inline constexpr int ArmyChangePass = 482;
inline constexpr int ArmyChangeNotice = 483;
inline constexpr int ArmyHallBuildItems = 484;
inline constexpr int ArmyHallEnter = 485;
inline constexpr int ArmyHallBuild = 486;
inline constexpr int ArmyTempleRewards = 487;
inline constexpr int ArmyTempleEnter = 488;
inline constexpr int ArmyTempleWorship = 489;
inline constexpr int ArmyUpdateLevel = 490;
inline constexpr int ArmyLogList = 491;
inline constexpr int ArmyStoreItems = 492;
inline constexpr int ArmyStoreBuy = 493;
inline constexpr int ArmyBattleEnter = 494;
inline constexpr int ArmyBattleFBInfo = 495;
inline constexpr int ArmyBattleMembers = 496;
inline constexpr int ArmyBattleFight = 497;
inline constexpr int ArmyBattleReward = 498;

// Server pushes (no request).
inline constexpr int PushKickOff = 10000;
inline constexpr int PushPopMessage = 10001;
inline constexpr int PushHeroEvolved = 10002;
inline constexpr int PushCardEvolved = 10003;
inline constexpr int PushCardCompounded = 10004;
inline constexpr int PushTaskComplete = 10005;
inline constexpr int PushGuildDismissed = 10006;
inline constexpr int PushGuildKicked = 10007;

// Link events, posted by the socket threads (20006 to 20008 arrive only in frames; 20004 is never posted).
inline constexpr int NetConnectFailed = 20000;
inline constexpr int NetSelectFailed = 20001;
inline constexpr int NetPeerClosed = 20002;
inline constexpr int NetSendFailed = 20003;
inline constexpr int NetRecvFailed = 20005;
inline constexpr int Restart1 = 20006;
inline constexpr int Restart2 = 20007;
inline constexpr int Restart3 = 20008;

// Local results of controllers, passed to a screen's `updateUI` and never sent.
inline constexpr int LocalStageResult1 = 22;
inline constexpr int LocalStageResult2 = 23;
inline constexpr int LocalStageResult3 = 24;
inline constexpr int LocalStageMapRefresh = 400;

// The protocol's own names.
inline constexpr int MSG_LOGIN_REPLY = LoginReply;
inline constexpr int MSG_HEARTBEAT = Heartbeat;
inline constexpr int MSG_ENTER_SERVER = EnterServer;
inline constexpr int MSG_CREATE_ROLE = CreateRole;
inline constexpr int MSG_DAILY_SYNC = DailySync;
inline constexpr int MSG_PUSH_KICK_OFF = PushKickOff;
inline constexpr int MSG_PUSH_POP_MESSAGE = PushPopMessage;
inline constexpr int MSG_PUSH_HERO_EVOLVED = PushHeroEvolved;
inline constexpr int MSG_PUSH_CARD_EVOLVED = PushCardEvolved;
inline constexpr int MSG_PUSH_CARD_COMPOUNDED = PushCardCompounded;
inline constexpr int MSG_PUSH_TASK_COMPLETE = PushTaskComplete;
inline constexpr int MSG_PUSH_GUILD_DISMISSED = PushGuildDismissed;
inline constexpr int MSG_PUSH_GUILD_KICKED = PushGuildKicked;
inline constexpr int MSG_NET_CONNECT_FAILED = NetConnectFailed;
inline constexpr int MSG_NET_SELECT_FAILED = NetSelectFailed;
inline constexpr int MSG_NET_PEER_CLOSED = NetPeerClosed;
inline constexpr int MSG_NET_SEND_FAILED = NetSendFailed;
inline constexpr int MSG_NET_RECV_FAILED = NetRecvFailed;
inline constexpr int MSG_RESTART_1 = Restart1;
inline constexpr int MSG_RESTART_2 = Restart2;
inline constexpr int MSG_RESTART_3 = Restart3;

}  // namespace msg
