#pragma once

#include "platform/engine/scene/node.h"

/// The server's clock.
class KvServerTimeObject : public engine::Node {
 public:
  static KvServerTimeObject* create() { return engine::make<KvServerTimeObject>(); }

  virtual int getYear() const { return Year_; }
  virtual void setYear(int value) { Year_ = value; }
  virtual int getMonth() const { return Month_; }
  virtual void setMonth(int value) { Month_ = value; }
  virtual int getDay() const { return Day_; }
  virtual void setDay(int value) { Day_ = value; }
  virtual int getHour() const { return Hour_; }
  virtual void setHour(int value) { Hour_ = value; }
  virtual int getMin() const { return Min_; }
  virtual void setMin(int value) { Min_ = value; }
  virtual int getSec() const { return Sec_; }
  virtual void setSec(int value) { Sec_ = value; }
  virtual int getWeek() const { return Week_; }
  virtual void setWeek(int value) { Week_ = value; }

 private:
  int Year_ = 0;
  int Month_ = 0;
  int Day_ = 0;
  int Hour_ = 0;
  int Min_ = 0;
  int Sec_ = 0;
  int Week_ = 0;
};
